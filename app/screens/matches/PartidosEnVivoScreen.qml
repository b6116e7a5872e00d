import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// "MULTIPANEL LIVE": every match of the club being played now, refreshed
// every 10 seconds, with the red dot of "EN DIRECTO" switching on and off
// every 500 ms.
// A card opens the match's live screen; coming back refreshes the board.
AppPage {
    id: page
    loading: board.cargando
    loadingColor: FootballTheme.rose

    required property userModel user

    title: "MULTIPANEL LIVE"

    LiveMatchesState {
        id: board
        objectName: "boardState"
        user: page.user
        boardRequest: true
        intervalMs: 10000
    }

    // Only the dot's opacity changes: the rest of the page is not redrawn.
    Timer {
        id: blink
        objectName: "blinkTimer"
        property bool on: true
        interval: 500
        repeat: true
        running: true
        onTriggered: on = !on
    }

    // Fixtures (screenshots) fill the state themselves.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            board.start();
    }
    Component.onDestruction: board.stop()

    function openMatch(partido) {
        const stack = page.StackView.view;
        if (!stack)
            return;
        // Every card is a match being played: it opens the live screen (a
        // spectator's, unless the user may record it).
        stack.openScreen("JuegoEnVivoScreen", {
                "user": page.user,
                "codCategoria": partido.codCategoria,
                "codUsuCronista": partido.codUsuCronista,
                "jugadores": []
            }, {
                "onReturned": () => board.reloadSilently()
            });
    }

    background: Rectangle {
        color: FootballTheme.slate900
    }

    header: TitleBar {
        color: FootballTheme.slate900
        titleSize: 18
        titleBold: true
        subtitle: "Monitoreo global del club"
        subtitleColor: FootballTheme.slate400
        subtitleSize: 12

        Rectangle {
            objectName: "liveDot"
            width: 10
            height: 10
            radius: 5
            color: FootballTheme.rose
            // Switched, not faded: a fade kept the window drawing some
            // 26 frames a second while nothing else changed.
            opacity: blink.on ? 1.0 : 0.2
        }
        Label {
            textFormat: Text.PlainText
            Layout.rightMargin: 16
            text: "EN DIRECTO"
            color: FootballTheme.rose
            font.bold: true
        }
    }

    ColumnLayout {
        objectName: "emptyBoard"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        visible: !board.cargando && board.partidos.length === 0

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "sports"
            size: 64
            color: FootballTheme.slate600
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Silencio en las canchas"
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Ninguna categoría se encuentra disputando un partido en vivo en este momento."
            color: FootballTheme.slate400
        }
        Button {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Comprobar de nuevo"
            onClicked: board.reload()
        }
    }

    ListView {
        id: list
        objectName: "boardList"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14
        visible: !board.cargando && board.partidos.length > 0
        model: board.partidos
        // The cards are drawn once into a texture and reused while they do
        // not change: the blinking dot's frames then cost one picture, not
        // every card's texts again (a software rasteriser pays for every
        // glyph on every frame).
        layer.enabled: true
        onDragEnded: {
            if (contentY < -80)
                board.reload();
        }

        delegate: Rectangle {
            id: card
            required property var modelData
            width: list.width
            height: 170
            radius: 18
            color: FootballTheme.slate800

            TapHandler {
                onTapped: page.openMatch(card.modelData)
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    AppIcon {
                        name: "shield"
                        size: 18
                        color: FootballTheme.slate400
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.modelData.nomCategoria
                        color: FootballTheme.slate300
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        radius: 8
                        color: FootballTheme.rose
                        implicitWidth: pulse.implicitWidth + 14
                        implicitHeight: pulse.implicitHeight + 6
                        Label {
                            id: pulse
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: "PULSO LIVE"
                            color: "white"
                            font.pixelSize: 10
                            font.bold: true
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.modelData.nomEqu
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.bold: true
                    }
                    Rectangle {
                        radius: 10
                        color: "#020617"
                        implicitWidth: boardScore.implicitWidth + 20
                        implicitHeight: boardScore.implicitHeight + 10
                        Label {
                            id: boardScore
                            textFormat: Text.PlainText
                            objectName: "boardScore"
                            anchors.centerIn: parent
                            text: card.modelData.marcadorLocal + " : " + card.modelData.marcadorVis
                            color: "white"
                            font.pixelSize: 22
                            font.bold: true
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: card.modelData.nomRivalExt
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.bold: true
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    AppIcon {
                        name: "location_on"
                        size: 16
                        color: FootballTheme.slate400
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.modelData.nomCancha
                        color: FootballTheme.slate400
                        elide: Text.ElideRight
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: "Entrar al panel"
                        color: FootballTheme.skyBlue
                        font.bold: true
                    }
                    AppIcon {
                        name: "arrow_forward"
                        size: 16
                        color: FootballTheme.skyBlue
                    }
                }
            }
        }
    }
}
