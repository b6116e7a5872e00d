import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The white top bar of the request lists, with a thin grey line under it
// and the back arrow when the page has another below it.
ToolBar {
    id: bar

    required property Item page
    required property string title

    Material.elevation: 0
    background: Rectangle {
        color: "white"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: FootballTheme.hairline
        }
    }
    RowLayout {
        anchors.fill: parent
        ToolButton {
            objectName: "backButton"
            visible: bar.page.StackView.index > 0
            onClicked: bar.page.StackView.view.pop()
            contentItem: AppIcon {
                name: "arrow_back"
                color: FootballTheme.darkText
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: bar.page.StackView.index > 0 ? 0 : 16
            text: bar.title
            font.pixelSize: 20
            font.bold: true
            color: FootballTheme.darkText
        }
    }
}
