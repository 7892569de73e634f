# The web version in headless Chromium, by touch as on a phone (tests/web). It needs the
# web build (scripts/web.sh build, which ./test.sh runs first) and reports itself skipped
# without it. Screenshots of each step go to web-phone-flow/ in the build folder.
set(ROLLWAY_WEB_DIST "${CMAKE_SOURCE_DIR}/build-web/dist" CACHE PATH
    "The built web version the browser tests load")
find_program(ROLLWAY_NODE node)
if(ROLLWAY_NODE)
  add_test(NAME WebPhoneFlow
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_SOURCE_DIR}/tests/web/phone_flow.mjs
                   --dist ${ROLLWAY_WEB_DIST} --out ${CMAKE_BINARY_DIR}/web-phone-flow)
  set_tests_properties(WebPhoneFlow PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
