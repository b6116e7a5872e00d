import QtQuick
import Fulvane

// A team's logo filling its box (cover): a grey box with `placeholderIcon`
// when the team has none, a broken-image icon when it cannot be loaded.
Rectangle {
    id: logo

    property url source
    property string placeholderIcon: "image"
    property int iconSize: 40

    color: FootballTheme.grey300
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        source: logo.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        // Small logos are shown larger than their pixels: filtered, not jagged.
        smooth: true
        mipmap: true
        visible: status === Image.Ready
    }
    AppIcon {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready && picture.status !== Image.Loading
        name: picture.status === Image.Error ? "broken_image" : logo.placeholderIcon
        size: logo.iconSize
        color: FootballTheme.grey500
    }
}
