import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The home shell: the top bar with logout over the dashboard of the
// user's role.
Page {
    id: page

    required property userModel user
    // The profile is open above this page; its return restores the photo.
    property bool profileOpen: false

    background: Rectangle {
        color: FootballTheme.pageBackground
    }

    HomescreenState {
        id: state
        user: page.user

        onProfileRequested: user => {
            if (!page.StackView.view)
                return;
            page.profileOpen = true;
            page.StackView.view.pushNamed("/profile", user);
        }
        onLoginRequested: {
            if (page.StackView.view)
                page.StackView.view.resetNamed("/login");
        }
    }

    // The back key reaches the dashboard: some ask before leaving the app.
    function handleBack() {
        const shown = dashboard.item;
        return shown !== null && typeof shown.handleBack === "function" && shown.handleBack();
    }

    // The first activation is the opening; the later ones, a return.
    property bool shownBefore: false
    StackView.onActivated: {
        if (shownBefore && dashboard.item && dashboard.item.shownAgain)
            dashboard.item.shownAgain();
        shownBefore = true;
        if (profileOpen) {
            profileOpen = false;
            // The dashboard hands its record to the screens it opens: it is
            // made again with the saved one (QML would not write a record
            // of the same user over the one it holds).
            if (state.profileClosed())
                dashboard.load();
        }
    }
    Component.onCompleted: state.start()

    // The bar is part of the page's content, not its header: a Page lays
    // its content out again without the header while the page is hidden
    // under another, and the dashboard came back scrolled by the bar's height.
    Rectangle {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        z: 1
        color: FootballTheme.pageBackground

        Label {
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "Brioza"
            color: FootballTheme.darkText
            font.pixelSize: 22
            font.bold: true
        }
        ToolButton {
            objectName: "logoutButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            contentItem: AppIcon {
                name: "logout"
                color: FootballTheme.darkText
            }
            onClicked: modals.showLogoutModal(() => state.confirmLogout())
        }
    }

    Loader {
        id: dashboard
        objectName: "dashboard"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        // A Loader is a focus scope: without focus the manager's dashboard
        // would never see the back key.
        focus: true

        function load() {
            if (state.dashboardView.length === 0)
                sourceComponent = roleNotConfigured;
            else if (state.dashboardSource.toString().length === 0)
                sourceComponent = placeholder;
            else
                setSource(state.dashboardSource, {
                    "user": state.user,
                    "displayName": state.displayName,
                    "photoUrl": state.photoUrl
                });
        }

        // The dashboards follow the name and photo as the session restores them.
        onLoaded: {
            if (source.toString().length === 0)
                return;
            item.displayName = Qt.binding(() => state.displayName);
            item.photoUrl = Qt.binding(() => state.photoUrl);
            item.profileRequested.connect(state._onProfileTap);
        }
        Component.onCompleted: load()
    }

    Component {
        id: placeholder
        PlaceholderPage {
            screenName: state.dashboardView
        }
    }

    Component {
        id: roleNotConfigured
        Item {
            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "lock_person"
                    size: 72
                    color: FootballTheme.grey500
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Rol no configurado"
                    color: FootballTheme.darkText
                    font.pixelSize: 22
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Por favor, contacta al soporte técnico."
                    color: FootballTheme.greyText
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    FootballModals {
        id: modals
        backdrop: page
    }
}
