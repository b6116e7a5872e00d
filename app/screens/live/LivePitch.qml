import QtQuick
import QtQuick.Controls

// The tactical pitch: a painted horizontal field (repainted only when its
// size changes), the first eleven players in a 1-4-4-2 by list order, and
// the banner of the highlighted event.
Rectangle {
    id: pitch

    property var players: []
    property var highlighted: ({})
    property bool goal: false
    readonly property bool hasHighlight: Object.keys(highlighted).length > 0

    signal bannerTapped()

    height: 240
    radius: 16
    clip: true
    color: "#1B7A3D"
    border.color: goal ? "#10B981" : "#33000000"
    border.width: goal ? 3 : 1

    Canvas {
        id: field
        anchors.fill: parent
        renderStrategy: Canvas.Cooperative
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            const w = width, h = height;
            ctx.fillStyle = "#1B7A3D";
            ctx.fillRect(0, 0, w, h);
            ctx.fillStyle = "#229148";
            for (let i = 0; i < 8; i += 2)
                ctx.fillRect(i * w / 8, 0, w / 8, h);
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.6);
            ctx.lineWidth = 1.6;
            ctx.strokeRect(1.2, 1.2, w - 2.4, h - 2.4);
            ctx.beginPath();
            ctx.moveTo(w / 2, 0);
            ctx.lineTo(w / 2, h);
            ctx.stroke();
            ctx.beginPath();
            ctx.arc(w / 2, h / 2, 34, 0, 2 * Math.PI);
            ctx.stroke();
            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.7);
            ctx.beginPath();
            ctx.arc(w / 2, h / 2, 2.2, 0, 2 * Math.PI);
            ctx.fill();
            ctx.strokeRect(0, 0.22 * h, 34, 0.56 * h);
            ctx.strokeRect(w - 34, 0.22 * h, 34, 0.56 * h);
            ctx.strokeRect(0, 0.36 * h, 14, 0.28 * h);
            ctx.strokeRect(w - 14, 0.36 * h, 14, 0.28 * h);
            const corners = [[0, 0, 0], [w, 0, Math.PI / 2], [0, h, -Math.PI / 2], [w, h, Math.PI]];
            for (const c of corners) {
                ctx.beginPath();
                ctx.arc(c[0], c[1], 8, c[2], c[2] + Math.PI / 2);
                ctx.stroke();
            }
        }
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: pitch.players.length === 0
        text: "Cargando jugadores..."
        color: "white"
    }

    Repeater {
        model: Math.min(pitch.players.length, 11)
        delegate: Column {
            required property int index
            readonly property var spot: index === 0 ? [0.10, 0.50] : index <= 4 ? [0.30, 0.2 * index] : index <= 8 ? [0.55, 0.2 * (index - 4)] : [0.80, 0.33 * (index - 8)]
            x: spot[0] * pitch.width - 20
            y: spot[1] * pitch.height - 25
            spacing: 2
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 34
                height: 34
                radius: 17
                color: "#CBD5E1"
                border.color: "white"
                border.width: 2
                AppIcon {
                    anchors.centerIn: parent
                    name: "person"
                    color: "#64748B"
                }
            }
            Label {
                textFormat: Text.PlainText
                readonly property string fullName: pitch.players[index].nomUsu || "Jugador"
                text: fullName.split(" ")[0]
                color: "white"
                font.pixelSize: 10
                background: Rectangle {
                    color: "#99000000"
                    radius: 4
                }
            }
        }
    }

    Rectangle {
        objectName: "eventBanner"
        visible: pitch.hasHighlight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 52
        radius: 14
        color: LiveEventStyle.colorOf(pitch.highlighted.tipo)
        Row {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            Label {
                textFormat: Text.PlainText
                text: LiveEventStyle.labelOf(pitch.highlighted.tipo)
                color: "white"
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                textFormat: Text.PlainText
                text: pitch.highlighted.descripcion || ""
                color: "white"
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                textFormat: Text.PlainText
                text: LiveEventStyle.emojiOf(pitch.highlighted.tipo)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        TapHandler {
            onTapped: pitch.bannerTapped()
        }
    }
}
