import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The page a dashboard tile opens while its feature is not built yet.
Page {
    id: page

    background: Rectangle {
        color: FootballTheme.pageBackground
    }

    header: ToolBar {
        background: Rectangle {
            color: FootballTheme.clubGreen
        }

        RowLayout {
            anchors.fill: parent
            spacing: 4

            ToolButton {
                onClicked: page.StackView.view.pop()
                contentItem: AppIcon {
                    name: "arrow_back"
                    color: "white"
                }
            }
            Label {
                Layout.fillWidth: true
                text: page.title
                color: "white"
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    Label {
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        text: "Aquí irá la vista de:\n" + page.title
        color: FootballTheme.darkText
        font.pixelSize: 18
        wrapMode: Text.Wrap
    }
}
