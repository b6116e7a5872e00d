import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The title bar of every page: the back arrow whenever the page has another
// below it on the page stack (it pops the stack), the title with an optional
// second line, the page's actions on the right, and whatever the page shows
// under the bar's row (tabs, counters, a child selector). Set it as a Page's
// header; AppPage sets a plain one itself.
//
//     header: TitleBar {
//         color: "white"
//         foreground: FootballTheme.darkText
//         ToolButton { objectName: "reloadButton" ... }   // an action
//         below: TabBar { ... }                            // under the row
//     }
Control {
    id: bar

    property Item page: parent
    property string title: page !== null && page.title !== undefined ? page.title : ""
    // A second line under the title, in a lighter colour.
    property string subtitle
    property color color: FootballTheme.clubGreen
    // The back arrow's and the title's colour.
    property color foreground: "white"
    property color arrowColor: foreground
    property color subtitleColor: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.7)
    property int titleSize: 20
    property bool titleBold: false
    property int subtitleSize: 14
    // The title centred on the bar, whatever stands on either side of it.
    property bool centred: false
    // The height of the row with the arrow, the title and the actions.
    property real rowHeight: 48
    property real radius: 0
    // A thin line under a light bar.
    property bool divider: false
    property alias rowSpacing: row.spacing
    // Between the bar's row and what stands under it.
    property real belowSpacing: 0
    default property alias actions: actionRow.data
    property alias below: belowColumn.data

    readonly property bool canGoBack: page !== null && page.StackView.view !== null
                                      && page.StackView.index > 0

    padding: 0
    background: Rectangle {
        color: bar.color
        radius: bar.radius
        Rectangle {
            visible: bar.divider
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: FootballTheme.hairline
        }
    }

    // What stands under the row sits outside the tool bar, so that the
    // tool bar's colours do not reach a page's selectors and tabs.
    contentItem: ColumnLayout {
        id: column
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            Layout.preferredHeight: bar.rowHeight
            Material.elevation: 0
            background: null

            RowLayout {
                id: row
                anchors.fill: parent
                spacing: 4

                ToolButton {
                    id: backButton
                    objectName: "backButton"
                    visible: bar.canGoBack
                    onClicked: bar.page.StackView.view.pop()
                    contentItem: AppIcon {
                        name: "arrow_back"
                        color: bar.arrowColor
                    }
                }
                // A centred title takes as much room from its side as the
                // other side takes, so that it stays in the bar's middle.
                ColumnLayout {
                    readonly property real leftTaken: backButton.visible ? backButton.implicitWidth + row.spacing : 16
                    readonly property real rightTaken: actionRow.visible ? actionRow.implicitWidth + row.spacing : 0

                    Layout.fillWidth: true
                    Layout.leftMargin: (bar.canGoBack ? 0 : 16) + (bar.centred ? Math.max(0, rightTaken - leftTaken) : 0)
                    Layout.rightMargin: bar.centred ? Math.max(0, leftTaken - rightTaken) : 0
                    spacing: 0

                    Label {
                        objectName: "titleBarTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: bar.centred ? Text.AlignHCenter : Text.AlignLeft
                        text: bar.title
                        color: bar.foreground
                        font.pixelSize: bar.titleSize
                        font.weight: bar.titleBold ? Font.Bold : Font.Medium
                        // Beside two actions on a narrow phone a title gets
                        // a little smaller before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.min(bar.titleSize, 15)
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "titleBarSubtitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: text.length > 0
                        horizontalAlignment: bar.centred ? Text.AlignHCenter : Text.AlignLeft
                        text: bar.subtitle
                        color: bar.subtitleColor
                        font.pixelSize: bar.subtitleSize
                        elide: Text.ElideRight
                    }
                }
                RowLayout {
                    id: actionRow
                    visible: children.length > 0
                    spacing: row.spacing
                }
            }
        }
        // Without height, and without the gap above it, while none of
        // its items is shown (a child selector with one child).
        ColumnLayout {
            id: belowColumn
            Layout.fillWidth: true
            Layout.topMargin: implicitHeight > 0 ? bar.belowSpacing : 0
            // Given outright: the column around it kept the height of an
            // item that had just been hidden.
            Layout.preferredHeight: implicitHeight
            spacing: 0
        }
    }
}
