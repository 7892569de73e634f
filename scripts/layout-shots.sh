#!/usr/bin/env bash
# Screenshots of every scene, panel and dialog at one window size, to look at the layout:
#   scripts/layout-shots.sh OUT_DIR WxH [desktop|android]
# Uses the built game (build/ or $ROLLWAY_BUILD_DIR) and an offscreen window unless
# SDL_VIDEODRIVER says otherwise. Each run starts on a fresh data folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
size="$2"
platform="${3:-desktop}"
game="${ROLLWAY_BUILD_DIR:-$here/build}/rollway"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/exchange"
echo "not a course" >"$work/exchange/broken.xml"

run() {
    local scene="$1" script="$2"
    rm -rf "$work/data"
    (cd "$out" && "$game" --window "$size" --platform "$platform" --data-dir "$work/data" \
        --exchange-dir "$work/exchange" --scene "$scene" --input-script "$script" >/dev/null)
}

cat >"$work/openning.script" <<'S'
wait 3
screenshot title-loading.png
wait-for Button_Consent_Personalised
wait 2
screenshot consent.png
click Button_Consent_Personalised
wait-for TextPushStart 900
wait 2
screenshot title-tap.png
quit
S

cat >"$work/main.script" <<'S'
wait-for Button_Menu
wait 20
screenshot main.png
click Button_Menu
wait-for Button_Load
wait 3
screenshot menu.png
click Button_Load
wait-for ToggleSlot6
wait 3
screenshot load.png
click ToggleSlot6
click Button_OK
wait-for Button_Import_Cancel
wait 3
screenshot import-chooser.png
click Button_Import_File1
wait-for Button_Notice_OK
wait 3
screenshot notice.png
click Button_Menu
wait-for Button_Load
wait 2
click Button_Load
wait-for ToggleSlot6
wait 3
screenshot notice-over-load.png
quit
S

cat >"$work/edit.script" <<'S'
wait-for ToggleModeAdd
wait 10
screenshot edit-add.png
click ToggleModeEdit
wait 3
screenshot edit-edit.png
click ToggleModeCamera
wait 3
screenshot edit-camera.png
click ToggleModeAdd
wait 3
click Button_Check
wait 3
screenshot check-start.png
wait-for Button_Check_Close
sleep 3
wait 20
screenshot check.png
click Button_Check_Close
click Button_Help
wait 3
screenshot help.png
click Button_Help_Close
wait 2
click Button_Menu
wait-for Button_SaveAs
wait 3
screenshot edit-menu.png
click Button_SaveAs
wait-for ToggleSlot2
wait 3
screenshot save-as.png
click ToggleSlot2
click Button_OK
wait-for InputField
wait 3
screenshot name-prompt.png
click Button_Cancel
wait 3
click Button_add_menu
wait-for Button_Line
wait 3
screenshot edit-add-menu.png
click Button_Line
wait-for Button_Decide
wait 3
screenshot param-line.png
click Button_Cancel
wait 3
click Button_add_menu
wait-for Button_Curve
click Button_Curve
wait-for Button_Decide
wait 3
screenshot param-curve.png
click Button_Cancel
wait 3
click Button_add_menu
wait-for Button_Loop
click Button_Loop
wait-for Button_Decide
wait 3
screenshot param-loop.png
click Button_Cancel
wait 3
# A splitter needs a piece of rail before it.
click Button_add_menu
wait-for Button_Line
click Button_Line
wait-for Button_Decide
click Button_Decide
wait 3
click Button_add_menu
wait-for Button_Splitter
click Button_Splitter
wait-for Button_Decide
wait 3
screenshot param-splitter.png
click Button_Cancel
wait 3
click Button_add_menu
wait-for Button_ToElevator
click Button_ToElevator
wait-for Button_Decide
wait 3
screenshot param-to-elevator.png
click Button_Cancel
wait 3
click ToggleModeEdit
wait 3
tap-node Marker_Point_0_1
wait-for Button_Decide
wait 3
screenshot param-point.png
click Button_Cancel
wait 3
tap-node Marker_Elevator_0
wait-for Button_Decide
wait 3
screenshot param-elevator.png
click Button_Cancel
wait 3
click Button_Menu
wait-for Button_New
click Button_New
wait 5
screenshot new-question.png
quit
S

run Openning "$work/openning.script"
run Main "$work/main.script"
run Edit "$work/edit.script"
