import QtQuick
import QtQuick.Controls
import Fulvane

// The page a dashboard tile opens while its feature is not built yet.
AppPage {
    id: page



    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: "Aquí irá la vista de:\n" + page.title
        color: FootballTheme.darkText
        font.pixelSize: 18
        wrapMode: Text.Wrap
    }
}
