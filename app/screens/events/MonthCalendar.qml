import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// A month calendar with a title between arrows, the weekday row and a dot
// per event under each day (`marcas`: "yyyy-MM-dd" → count). Days travel
// as "yyyy-MM-dd" texts so no time zone shifts them.
ColumnLayout {
    id: calendar

    required property string focusedIso
    required property string selectedIso
    property var marcas: ({})
    property string firstIso: "2020-01-01"
    property string lastIso: "2035-12-31"
    property bool mondayFirst: true
    property color dotColor: FootballTheme.teal
    property color selectedColor: FootballTheme.vividBlue
    property color todayColor: FootballTheme.paleBlue

    signal daySelected(string iso)
    signal monthMoved(string iso)

    readonly property int shownYear: Number(focusedIso.substring(0, 4))
    readonly property int shownMonth: Number(focusedIso.substring(5, 7)) - 1
    readonly property var spanish: Qt.locale("es_ES")
    readonly property string todayIso: Qt.formatDate(new Date(), "yyyy-MM-dd")
    // The weeks that hold the month's days, and only those: a month that
    // starts on the week's first day begins on the first row (a fixed grid
    // of six weeks would open with a whole week of the month before).
    // Each cell is {year, month (0-11), day}; days are built at noon so that
    // no change of clocks moves one to another date.
    readonly property var cells: {
        const first = new Date(shownYear, shownMonth, 1, 12);
        const offset = (first.getDay() - (mondayFirst ? 1 : 0) + 7) % 7;
        const days = new Date(shownYear, shownMonth + 1, 0, 12).getDate();
        const count = Math.ceil((offset + days) / 7) * 7;
        const list = [];
        for (let i = 0; i < count; ++i) {
            const d = new Date(shownYear, shownMonth, 1 - offset + i, 12);
            list.push({
                    "year": d.getFullYear(),
                    "month": d.getMonth(),
                    "day": d.getDate()
                });
        }
        return list;
    }

    function iso(year, month, day) {
        return year + "-" + String(month + 1).padStart(2, "0") + "-" + String(day).padStart(2, "0");
    }
    function move(step) {
        let month = shownMonth + step;
        let year = shownYear;
        if (month < 0) {
            month = 11;
            year -= 1;
        } else if (month > 11) {
            month = 0;
            year += 1;
        }
        const first = iso(year, month, 1);
        if (first.substring(0, 7) < firstIso.substring(0, 7) || first.substring(0, 7) > lastIso.substring(0, 7))
            return;
        monthMoved(first);
    }

    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        ToolButton {
            objectName: "previousMonth"
            onClicked: calendar.move(-1)
            contentItem: AppIcon {
                name: "chevron_left"
                color: FootballTheme.slate900
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: {
                const name = calendar.spanish.standaloneMonthName(calendar.shownMonth, Locale.LongFormat);
                return name.charAt(0).toUpperCase() + name.slice(1) + " " + calendar.shownYear;
            }
            font.pixelSize: 17
            font.bold: true
            color: FootballTheme.slate900
        }
        ToolButton {
            objectName: "nextMonth"
            onClicked: calendar.move(1)
            contentItem: AppIcon {
                name: "chevron_right"
                color: FootballTheme.slate900
            }
        }
    }

    DayOfWeekRow {
        Layout.fillWidth: true
        locale: calendar.mondayFirst ? calendar.spanish : Qt.locale("en_US")
        // A Sunday-first row takes its week from the US locale, but its
        // names are always Spanish ("Dom", "Lun"…).
        delegate: Label {
            textFormat: Text.PlainText
            required property int day
            readonly property string shortName: calendar.spanish.dayName(day % 7, Locale.ShortFormat)
            objectName: "weekdayHead"
            text: shortName.charAt(0).toUpperCase() + shortName.slice(1, 3)
            horizontalAlignment: Text.AlignHCenter
            color: FootballTheme.slate500
            font.pixelSize: 12
        }
    }

    GridLayout {
        id: grid
        objectName: "monthGrid"
        Layout.fillWidth: true
        columns: 7
        rowSpacing: 0
        columnSpacing: 0
        Repeater {
            model: calendar.cells
            delegate: Item {
                id: cell
                required property var modelData
                readonly property int day: modelData.day
                readonly property int month: modelData.month
                readonly property int year: modelData.year
                readonly property string dayIso: calendar.iso(year, month, day)
                objectName: "day_" + dayIso
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                readonly property bool selected: dayIso === calendar.selectedIso
                readonly property bool isToday: dayIso === calendar.todayIso
                readonly property int dots: calendar.marcas[dayIso] || 0
                implicitWidth: 40
                implicitHeight: 46
                opacity: month === calendar.shownMonth ? 1 : 0.4

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 2
                    width: 34
                    height: 34
                    radius: 17
                    color: cell.selected ? calendar.selectedColor : cell.isToday ? calendar.todayColor : "transparent"
                    border.color: cell.isToday && !cell.selected ? calendar.selectedColor : "transparent"
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: cell.day
                        color: cell.selected ? "white" : FootballTheme.slate900
                        font.pixelSize: 14
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    spacing: 2
                    Repeater {
                        model: cell.dots
                        Rectangle {
                            width: 5
                            height: 5
                            radius: 2.5
                            color: calendar.dotColor
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: calendar.daySelected(cell.dayIso)
                }
            }
        }
    }
}
