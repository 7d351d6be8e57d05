#!/usr/bin/env bash
# check_core_includes.sh <src-dir>: fails when a file of a core folder includes a Qt Widgets or
# Qt GUI header or anything of the window front end. The core must build and run without a window.
set -u
src="${1:?usage: check_core_includes.sh <src-dir>}"
status=0
for dir in codec link edit datafile hexview lang; do
    # A folder that is not there means the check looks in the wrong place: that is no pass.
    if [ ! -d "$src/$dir" ]; then
        echo "no core folder $src/$dir"
        status=1
        continue
    fi
    hits=$(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](window/|QtWidgets|QtGui|Q(Widget|Dialog|MainWindow|Menu|MenuBar|Action|ComboBox|LineEdit|CheckBox|Label|PushButton|MessageBox|FileDialog|Application|TableWidget|ProgressBar|GroupBox|RadioButton|TextEdit|PlainTextEdit|ToolBar|StatusBar|AbstractItemView|HeaderView|Style|KeyEvent|Font|FontMetrics|Clipboard|GuiApplication|Screen|Painter|Printer|PrintDialog|Icon|Pixmap|Image)\b)' \
        -r "$src/$dir" --include='*.h' --include='*.cpp')
    if [ -n "$hits" ]; then
        echo "$hits"
        status=1
    fi
done
if [ $status -ne 0 ]; then
    echo "core folders must exist and must not include window or widget headers (move such a file under src/window/)"
else
    echo "core folders include no window or widget headers"
fi
exit $status
