import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A month calendar in a dialog: the chosen day is handed over only on
// "Aceptar"; "Cancelar" or a tap outside leaves things as they were.
Popup {
    id: picker

    property date firstDate
    property date lastDate
    property date initialDate: new Date()
    property color primaryColor: FootballTheme.darkGreen

    signal accepted(date chosen)

    property date selected: initialDate
    property int shownMonth: initialDate.getMonth()
    property int shownYear: initialDate.getFullYear()

    readonly property var spanish: Qt.locale("es_ES")

    function dayOnly(d) {
        return new Date(d.getFullYear(), d.getMonth(), d.getDate());
    }
    function allowed(d) {
        const day = dayOnly(d).getTime();
        return day >= dayOnly(firstDate).getTime() && day <= dayOnly(lastDate).getTime();
    }
    function step(months) {
        const moved = new Date(shownYear, shownMonth + months, 1);
        shownMonth = moved.getMonth();
        shownYear = moved.getFullYear();
    }

    onAboutToShow: {
        selected = initialDate;
        shownMonth = initialDate.getMonth();
        shownYear = initialDate.getFullYear();
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 340, 360)
    modal: true
    padding: 0

    background: Rectangle {
        radius: 20
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 88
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
                    text: "Seleccionar fecha"
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 12
                }
                Text {
                    text: picker.selected.toLocaleDateString(picker.spanish, "ddd, d 'de' MMMM")
                    color: "white"
                    font.pixelSize: 22
                    font.bold: true
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8

            ToolButton {
                objectName: "previousMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth, 1) > picker.dayOnly(picker.firstDate)
                onClicked: picker.step(-1)
                contentItem: AppIcon {
                    name: "chevron_left"
                    color: parent.enabled ? FootballTheme.darkText : "#BDBDBD"
                }
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker.spanish.standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                color: FootballTheme.darkText
                font.pixelSize: 16
                font.bold: true
            }
            ToolButton {
                objectName: "nextMonth"
                enabled: new Date(picker.shownYear, picker.shownMonth + 1, 1) <= picker.dayOnly(picker.lastDate)
                onClicked: picker.step(1)
                contentItem: AppIcon {
                    name: "chevron_right"
                    color: parent.enabled ? FootballTheme.darkText : "#BDBDBD"
                }
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            locale: picker.spanish
        }

        MonthGrid {
            id: grid
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            month: picker.shownMonth
            year: picker.shownYear
            locale: picker.spanish

            delegate: Rectangle {
                required property var model

                readonly property bool inMonth: model.month === grid.month
                readonly property bool usable: inMonth && picker.allowed(model.date)
                readonly property bool chosen: picker.dayOnly(model.date).getTime()
                                               === picker.dayOnly(picker.selected).getTime()

                implicitWidth: 40
                implicitHeight: 40
                radius: width / 2
                color: chosen && inMonth ? picker.primaryColor : "transparent"

                Text {
                    anchors.centerIn: parent
                    text: parent.model.day
                    visible: parent.inMonth
                    color: parent.chosen ? "white" : parent.usable ? FootballTheme.darkText : "#BDBDBD"
                    font.pixelSize: 14
                }
            }

            onClicked: day => {
                if (day.getMonth() === grid.month && picker.allowed(day))
                    picker.selected = day;
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8

            Button {
                text: "Cancelar"
                flat: true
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
