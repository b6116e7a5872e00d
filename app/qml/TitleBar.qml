import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The standard title bar of a page: the back arrow whenever the page has
// another below it on the page stack, and the title. Set it as a Page's
// header.
ToolBar {
    id: bar

    property string title
    property color color: FootballTheme.clubGreen
    readonly property Item page: parent
    readonly property bool canGoBack: page !== null && page.StackView.view !== null
                                      && page.StackView.index > 0

    Material.elevation: 0
    background: Rectangle {
        color: bar.color
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        ToolButton {
            objectName: "backButton"
            visible: bar.canGoBack
            onClicked: bar.page.StackView.view.pop()
            contentItem: AppIcon {
                name: "arrow_back"
                color: "white"
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: bar.canGoBack ? 0 : 16
            text: bar.title
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
    }
}
