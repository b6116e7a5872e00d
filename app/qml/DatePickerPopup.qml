import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A month calendar in a dialog: the chosen day is handed over only on
// "Aceptar"; "Cancelar" or a tap outside leaves things as they were. The
// year in the header (or the month's title) opens the list of years, so a
// birth date decades back is two taps away, as on phones. `dark` matches
// dark forms; `helpText`, when set, tells above the date what to choose.
Popup {
    id: picker

    property date firstDate
    property date lastDate
    property date initialDate: new Date()
    property color primaryColor: FootballTheme.darkGreen
    property bool dark: false
    property string helpText: ""
    // The list of years is shown instead of the month.
    property bool choosingYear: false

    readonly property color surface: dark ? FootballTheme.charcoal : "white"
    readonly property color ink: dark ? "white" : FootballTheme.darkText
    readonly property color faint: dark ? Qt.rgba(1, 1, 1, 0.3) : FootballTheme.grey400
    readonly property int firstYear: isNaN(firstDate.getFullYear()) ? 0 : firstDate.getFullYear()
    readonly property int lastYear: isNaN(lastDate.getFullYear()) ? 0 : lastDate.getFullYear()

    signal accepted(date chosen)

    property date selected: dayOnly(initialDate)
    property int shownMonth: selected.getMonth()
    property int shownYear: selected.getFullYear()

    readonly property var spanish: Qt.locale("es_ES")

    // Every day inside the picker is a local midnight: the device's date.
    // A day that comes from C++ as a QDate (the forms' limits, the month
    // grid's cells) reaches JavaScript as midnight UTC, which west of UTC
    // is the evening before; such a value is read back as the UTC day it
    // stands for. A local date and time (new Date()) is read as its local
    // day. Only a local time falling exactly on a UTC midnight, to the
    // millisecond, could be taken for a QDate, and then only its day.
    function dayOnly(d) {
        if (d.getUTCHours() === 0 && d.getUTCMinutes() === 0 && d.getUTCSeconds() === 0
                && d.getUTCMilliseconds() === 0)
            return new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
        return new Date(d.getFullYear(), d.getMonth(), d.getDate());
    }
    function allowed(d) {
        const day = dayOnly(d).getTime();
        return day >= dayOnly(firstDate).getTime() && day <= dayOnly(lastDate).getTime();
    }
    // The same day and month in `year`, kept inside the allowed range; the
    // calendar shows that month.
    function chooseYear(year) {
        const lastDay = new Date(year, selected.getMonth() + 1, 0).getDate();
        let day = new Date(year, selected.getMonth(), Math.min(selected.getDate(), lastDay));
        if (dayOnly(day) < dayOnly(firstDate))
            day = dayOnly(firstDate);
        if (dayOnly(day) > dayOnly(lastDate))
            day = dayOnly(lastDate);
        selected = day;
        shownMonth = day.getMonth();
        shownYear = day.getFullYear();
        choosingYear = false;
    }
    function step(months) {
        const moved = new Date(shownYear, shownMonth + months, 1);
        shownMonth = moved.getMonth();
        shownYear = moved.getFullYear();
    }

    onAboutToShow: {
        choosingYear = false;
        selected = dayOnly(initialDate);
        shownMonth = selected.getMonth();
        shownYear = selected.getFullYear();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 340, 360)
    modal: true
    focus: true
    padding: 0

    background: Rectangle {
        radius: 20
        color: picker.surface
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: picker.helpText === "" ? 92 : 112
            radius: 20
            color: picker.primaryColor

            Rectangle {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                }
                height: 20
                color: picker.primaryColor
            }
            Column {
                anchors {
                    left: parent.left
                    leftMargin: 24
                    verticalCenter: parent.verticalCenter
                }
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    objectName: "helpText"
                    visible: picker.helpText !== ""
                    text: picker.helpText
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 12
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "yearButton"
                    text: picker.selected.getFullYear() + "  ▾"
                    color: picker.choosingYear ? "white" : Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 15
                    font.bold: true

                    TapHandler {
                        onTapped: picker.choosingYear = !picker.choosingYear
                    }
                }
                Text {
                    objectName: "chosenDate"
                    textFormat: Text.PlainText
                    text: picker.selected.toLocaleDateString(picker.spanish, "ddd, d 'de' MMMM")
                    color: picker.choosingYear ? Qt.rgba(1, 1, 1, 0.75) : "white"
                    font.pixelSize: 22
                    font.bold: true
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            visible: !picker.choosingYear

            ToolButton {
                objectName: "previousMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth, 1) > picker.dayOnly(picker.firstDate)
                onClicked: picker.step(-1)
                contentItem: AppIcon {
                    name: "chevron_left"
                    color: parent.enabled ? picker.ink : picker.faint
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker.spanish.standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                      + "  ▾"
                color: picker.ink
                font.pixelSize: 16
                font.bold: true

                TapHandler {
                    onTapped: picker.choosingYear = true
                }
            }
            ToolButton {
                objectName: "nextMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth + 1, 1) <= picker.dayOnly(picker.lastDate)
                onClicked: picker.step(1)
                contentItem: AppIcon {
                    name: "chevron_right"
                    color: parent.enabled ? picker.ink : picker.faint
                }
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            visible: !picker.choosingYear
            locale: picker.spanish
            delegate: Text {
                textFormat: Text.PlainText
                required property string shortName
                text: shortName
                color: picker.dark ? Qt.rgba(1, 1, 1, 0.6) : FootballTheme.greyText
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        // Newest year first, opened on the shown one; a tap picks it.
        GridView {
            id: years
            objectName: "yearList"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 8
            implicitHeight: 6 * 48
            visible: picker.choosingYear
            clip: true
            cellWidth: width / 3
            cellHeight: 48
            model: picker.lastYear >= picker.firstYear ? picker.lastYear - picker.firstYear + 1 : 0
            onVisibleChanged: {
                // Once laid out at its width.
                if (visible)
                    Qt.callLater(() => positionViewAtIndex(picker.lastYear - picker.shownYear,
                                                           GridView.Center));
            }

            delegate: Item {
                id: yearCell
                required property int index
                readonly property int year: picker.lastYear - index
                readonly property bool chosen: year === picker.selected.getFullYear()

                objectName: "year" + year
                width: years.cellWidth
                height: years.cellHeight

                Rectangle {
                    anchors.centerIn: parent
                    width: 72
                    height: 36
                    radius: 18
                    color: yearCell.chosen ? picker.primaryColor : "transparent"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: yearCell.year
                    color: yearCell.chosen ? "white" : picker.ink
                    font.pixelSize: 16
                    font.bold: yearCell.chosen
                }
                TapHandler {
                    onTapped: picker.chooseYear(yearCell.year)
                }
            }
        }

        MonthGrid {
            id: grid
            Layout.fillWidth: true
            visible: !picker.choosingYear
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            month: picker.shownMonth
            year: picker.shownYear
            locale: picker.spanish

            // Each cell's day is built from its year, month and day, never
            // from the grid's date (a QDate, see dayOnly), and the cell
            // takes its own taps, so the day tapped is the day chosen.
            delegate: Rectangle {
                required property var model

                readonly property date day: new Date(model.year, model.month, model.day)
                readonly property bool inMonth: model.month === grid.month
                readonly property bool usable: inMonth && picker.allowed(day)
                readonly property bool chosen: day.getTime() === picker.selected.getTime()

                objectName: inMonth ? "day" + model.day : ""
                implicitWidth: 40
                implicitHeight: 40
                radius: width / 2
                color: chosen && inMonth ? picker.primaryColor : "transparent"

                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: parent.model.day
                    visible: parent.inMonth
                    color: parent.chosen ? "white" : parent.usable ? picker.ink : picker.faint
                    font.pixelSize: 14
                }
                TapHandler {
                    enabled: parent.usable
                    onTapped: picker.selected = parent.day
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8

            Button {
                text: "Cancelar"
                flat: true
                Material.foreground: picker.ink
                onClicked: picker.close()
            }
            Button {
                objectName: "acceptDate"
                text: "Aceptar"
                flat: true
                Material.foreground: picker.primaryColor
                onClicked: {
                    picker.close();
                    picker.accepted(picker.selected);
                }
            }
        }
    }
}
