import QtQuick
import QtQuick.Controls
import Fulvane

// A sheet that slides up from the bottom of the window with a rounded top
// and a handle; its content goes in as children. Tapping outside or the
// back key closes it.
Popup {
    id: sheet

    property real maxHeightRatio: 0.9
    property color sheetColor: "white"
    property real cornerRadius: 24
    property bool showHandle: true
    default property alias content: body.data

    parent: Overlay.overlay
    x: 0
    // The sheet's bottom stays on the window's bottom while its content
    // grows or shrinks, also after it slid in: the slide moves an offset,
    // never y itself, so the binding holds.
    property real slideOffset: 0
    y: parent ? parent.height - height + slideOffset : 0
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, parent ? parent.height * maxHeightRatio : implicitHeight)
    implicitHeight: topPadding + body.childrenRect.height + bottomPadding
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    topPadding: showHandle ? 22 : 0

    Overlay.modal: Rectangle {
        color: FootballTheme.scrim
    }

    enter: Transition {
        NumberAnimation {
            target: sheet
            property: "slideOffset"
            from: sheet.height
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            target: sheet
            property: "slideOffset"
            from: 0
            to: sheet.height
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    background: Rectangle {
        color: sheet.sheetColor
        radius: sheet.cornerRadius
        // Only the top corners are rounded: a square patch covers the lower ones.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.cornerRadius
            color: sheet.sheetColor
        }
        Rectangle {
            visible: sheet.showHandle
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 10
            width: 42
            height: 5
            radius: 2.5
            color: FootballTheme.slate300
        }
    }

    contentItem: Flickable {
        clip: true
        contentWidth: width
        contentHeight: body.childrenRect.height
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: body
            width: parent.width
            height: childrenRect.height
        }
    }
}
