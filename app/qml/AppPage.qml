import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// A page of the app: the title bar (a plain TitleBar with the page's title;
// set header to a TitleBar of your own for colours, a second line, actions
// or tabs), the page background, and the three states a page that loads
// shows over its content: loading (a spinner), empty (a text) and an error
// (a text in red). The page's own content goes in as into any Page.
Page {
    id: page

    property bool loading: false
    property color loadingColor: Material.accent
    // Shown when not loading and there is no error.
    property string emptyText
    property string errorText

    background: Rectangle {
        color: FootballTheme.pageBackground
    }
    header: TitleBar {}

    BusyIndicator {
        objectName: "pageLoading"
        z: 2
        anchors.centerIn: parent
        running: page.loading
        visible: running
        Material.accent: page.loadingColor
    }
    Label {
        objectName: "pageError"
        z: 2
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !page.loading && text.length > 0
        text: page.errorText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: FootballTheme.errorRed
    }
    Label {
        objectName: "pageEmpty"
        z: 2
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !page.loading && page.errorText.length === 0 && text.length > 0
        text: page.emptyText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: FootballTheme.greyText
    }
}
