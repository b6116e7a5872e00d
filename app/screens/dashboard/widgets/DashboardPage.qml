import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The common layout of a role dashboard: the fixed header, then a column
// that scrolls and reloads the announcements on a pull: a small gap, the
// banners, and the dashboard's own sections.
Rectangle {
    id: page

    required property DashboardState dashboard
    required property string title
    required property string badge
    required property string photoUrl
    property Component decoration
    // The dashboard's sections, top to bottom.
    default property alias sections: sectionColumn.data
    // Everything the page shows, for effects that picture it (the exit
    // dialog's blur); the page itself cannot be their source, since the
    // page stack tears it down first.
    readonly property Item content: scene

    signal avatarTapped
    // The home is on top again after another page closed over it.
    signal shownAgain

    // Pulling the column this far down, and letting go, reloads.
    readonly property real pullDistance: 80

    color: FootballTheme.pageBackground

    // The app's page stack this dashboard is shown in; null outside one.
    function pageStack() {
        let stack = page.parent;
        while (stack && typeof stack.pushNamed !== "function")
            stack = stack.parent;
        return stack;
    }

    // Opens a tile's screen on the app's page stack; onClosed, when given,
    // runs once that screen has closed, whatever closed it.
    function openScreen(screen, args, onClosed) {
        const stack = pageStack();
        if (!stack)
            return null;
        const target = ScreenOpener.page(screen, args || {});
        const opened = stack.push(target.source, target.properties);
        if (opened && onClosed && opened.closed)
            opened.closed.connect(onClosed);
        return opened;
    }

    Item {
        id: scene
        anchors.fill: parent

        DashboardHeader {
            id: header
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            z: 1
            title: page.title
            badge: page.badge
            photoUrl: page.photoUrl
            decoration: page.decoration
            onAvatarTapped: page.avatarTapped()
        }

        Flickable {
            id: flick
            objectName: "dashboardScroll"
            anchors {
                left: parent.left
                right: parent.right
                top: header.bottom
                bottom: parent.bottom
            }
            contentWidth: width
            contentHeight: column.implicitHeight + 40
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true

            onDragEnded: {
                if (contentY < -page.pullDistance)
                    page.dashboard.reload();
            }

            ColumnLayout {
                id: column
                width: flick.width - 40
                x: 20
                y: 16
                spacing: 20

                AnnouncementBanners {
                    Layout.fillWidth: true
                    model: page.dashboard.banners
                }
                ColumnLayout {
                    id: sectionColumn
                    Layout.fillWidth: true
                    spacing: 16
                }
            }
        }

        RefreshSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            y: header.height + 16
            z: 2
            visible: running || progress > 0.05
            running: page.dashboard.reloading
            progress: Math.max(0, -flick.contentY) / page.pullDistance
        }
    }
}
