import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Fulvane

// Choosing a picture or a video on a desktop, in Spanish and sized for the
// app's phone-shaped window: the folders first, then the pictures (with a
// thumbnail) or the videos of the folder and their size. "Abrir" hands over
// the chosen one;
// "Cancelar", a tap outside or the back key hands over nothing. Made by
// the desktop media picker with the window's content item as its parent.
Popup {
    id: picker

    property url currentFolder
    // Videos (MP4, WebM) instead of pictures.
    property bool videos: false
    property url selectedFile
    readonly property alias entries: files

    signal accepted
    signal rejected

    property bool _answered: false

    function accept() {
        if (selectedFile.toString().length === 0)
            return;
        _answered = true;
        close();
        accepted();
    }
    function reject() {
        _answered = true;
        close();
        rejected();
    }
    function enterFolder(folder) {
        currentFolder = folder;
        selectedFile = "";
    }
    // "1,2 MB", "350 KB", as Spanish users write sizes.
    function sizeText(bytes) {
        if (bytes >= 1024 * 1024)
            return (bytes / (1024 * 1024)).toFixed(1).replace(".", ",") + " MB";
        return Math.max(1, Math.round(bytes / 1024)) + " KB";
    }

    onClosed: {
        if (!_answered) {
            _answered = true;
            rejected();
        }
    }

    objectName: "mediaFileDialog"
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 24, 480) : 388
    height: parent ? parent.height * 0.85 : 700
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0

    Overlay.modal: Rectangle {
        color: FootballTheme.scrim
    }

    background: Rectangle {
        radius: 20
        color: "white"
    }

    FolderListModel {
        id: files
        folder: picker.currentFolder
        nameFilters: picker.videos ? ["*.mp4", "*.m4v", "*.webm"] : ["*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif"]
        caseSensitive: false
        showDirsFirst: true
        showDotAndDotDot: false
        showHidden: false
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: heading.implicitHeight + 28
            radius: 20
            color: FootballTheme.darkGreen

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 20
                color: parent.color
            }
            ColumnLayout {
                id: heading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 2

                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: picker.videos ? "Seleccionar video" : "Seleccionar imagen"
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "filterLabel"
                    Layout.fillWidth: true
                    text: picker.videos ? "Videos: MP4 o WebM" : "Imágenes: PNG, JPG, JPEG, BMP o GIF"
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 12
            spacing: 0

            ToolButton {
                objectName: "folderUp"
                enabled: files.parentFolder.toString().length > 0
                onClicked: picker.enterFolder(files.parentFolder)
                contentItem: AppIcon {
                    name: "arrow_upward"
                    color: parent.enabled ? FootballTheme.darkText : FootballTheme.grey400
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: decodeURIComponent(picker.currentFolder.toString().replace(/^file:\/\//, ""))
                color: FootballTheme.greyText
                font.pixelSize: 13
                elide: Text.ElideLeft
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: FootballTheme.hairline
        }

        ListView {
            id: list
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: files
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: entry
                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                required property var fileSize

                width: list.width
                height: 56
                highlighted: !fileIsDir && fileUrl === picker.selectedFile
                onClicked: {
                    if (fileIsDir)
                        picker.enterFolder(fileUrl);
                    else
                        picker.selectedFile = fileUrl;
                }
                onDoubleClicked: {
                    if (!fileIsDir) {
                        picker.selectedFile = fileUrl;
                        picker.accept();
                    }
                }

                contentItem: RowLayout {
                    spacing: 12

                    Item {
                        implicitWidth: 40
                        implicitHeight: 40

                        AppIcon {
                            anchors.centerIn: parent
                            visible: entry.fileIsDir || thumbnail.status !== Image.Ready
                            name: entry.fileIsDir ? "folder" : picker.videos ? "movie" : "image"
                            size: 30
                            color: entry.fileIsDir ? FootballTheme.amber : "#90A4AE"
                        }
                        Image {
                            id: thumbnail
                            anchors.fill: parent
                            visible: !entry.fileIsDir && !picker.videos
                            source: entry.fileIsDir || picker.videos ? "" : entry.fileUrl
                            sourceSize.width: 80
                            sourceSize.height: 80
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: entry.fileName
                        color: FootballTheme.darkText
                        font.pixelSize: 15
                        elide: Text.ElideMiddle
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: !entry.fileIsDir
                        text: picker.sizeText(entry.fileSize)
                        color: FootballTheme.greyText
                        font.pixelSize: 13
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: parent.width - 48
                visible: list.count === 0 && files.status === FolderListModel.Ready
                horizontalAlignment: Text.AlignHCenter
                text: picker.videos ? "No hay videos ni carpetas aquí" : "No hay imágenes ni carpetas aquí"
                color: FootballTheme.greyText
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8

            Button {
                objectName: "cancelPicture"
                text: "Cancelar"
                flat: true
                onClicked: picker.reject()
            }
            Button {
                objectName: "openPicture"
                text: "Abrir"
                enabled: picker.selectedFile.toString().length > 0
                flat: true
                Material.foreground: FootballTheme.clubGreen
                onClicked: picker.accept()
            }
        }
    }
}
