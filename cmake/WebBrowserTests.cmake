# The web version in headless Chromium, by touch as on a phone (tests/web): the phone flow
# (title to a saved course found again after a reload) and the course files (export,
# the desktop game's import and export of the file, import through the page's file picker)
# and the course check (in the worker on an isolated page, in slices on a plain one).
# They need the web build (scripts/web.sh build, which ./test.sh runs first) and report
# themselves skipped without it. Screenshots of each step go to web-phone-flow/ and
# web-course-files/ and web-course-check/ in the build folder.
set(ROLLWAY_WEB_DIST "${CMAKE_SOURCE_DIR}/build-web/dist" CACHE PATH
    "The built web version the browser tests load")
find_program(ROLLWAY_NODE node)
if(ROLLWAY_NODE)
  add_test(NAME WebPhoneFlow
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_SOURCE_DIR}/tests/web/phone_flow.mjs
                   --dist ${ROLLWAY_WEB_DIST} --out ${CMAKE_BINARY_DIR}/web-phone-flow)
  add_test(NAME WebCourseFiles
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_SOURCE_DIR}/tests/web/course_files.mjs
                   --dist ${ROLLWAY_WEB_DIST} --desktop $<TARGET_FILE:rollway>
                   --out ${CMAKE_BINARY_DIR}/web-course-files)
  add_test(NAME WebCourseCheck
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_SOURCE_DIR}/tests/web/course_check.mjs
                   --dist ${ROLLWAY_WEB_DIST} --desktop $<TARGET_FILE:rollway>
                   --out ${CMAKE_BINARY_DIR}/web-course-check)
  set_tests_properties(WebPhoneFlow WebCourseFiles WebCourseCheck PROPERTIES
                       SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
