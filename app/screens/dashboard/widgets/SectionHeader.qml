import QtQuick
import QtQuick.Layouts
import Fulvane

// Opens a dashboard section: a short club-green bar and the title in small
// spaced grey capitals.
RowLayout {
    id: section

    required property string title

    spacing: 10

    Rectangle {
        implicitWidth: 4
        implicitHeight: 18
        radius: 2
        color: FootballTheme.clubGreen
    }
    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: section.title.toUpperCase()
        color: FootballTheme.greyText
        font.pixelSize: 13
        font.bold: true
        font.letterSpacing: 1.2
        // A long title gets a little smaller on a narrow phone.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        elide: Text.ElideRight
    }
}
