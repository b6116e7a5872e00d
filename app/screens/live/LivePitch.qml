import QtQuick
import QtQuick.Controls
import Fulvane

// The tactical pitch: a painted horizontal field (repainted only when its
// size changes), the eleven places of a 1-4-4-2 (whoever stands in each
// after substitutions and send-offs), and the banner of the highlighted
// event.
Rectangle {
    id: pitch

    // The eleven places, goalkeeper first: {"codUsu", "nomUsu", "foto"},
    // empty where nobody stands.
    property var places: []
    // Whether the players are known (none may have been called up).
    property bool ready: false
    readonly property int onField: {
        let count = 0;
        for (const place of places)
            if (place.codUsu !== undefined)
                ++count;
        return count;
    }
    property var highlighted: ({})
    property bool goal: false
    readonly property bool hasHighlight: Object.keys(highlighted).length > 0

    // Codes of the players whose medical file the staff must know.
    property var marcados: []

    signal bannerTapped()
    signal fichaTapped(var codUsu, string nombre)

    height: 240
    radius: 16
    clip: true
    color: FootballTheme.pitchGreen
    border.color: goal ? FootballTheme.emerald : "#33000000"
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
            ctx.fillStyle = FootballTheme.pitchGreen;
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
        objectName: "pitchEmpty"
        anchors.centerIn: parent
        visible: pitch.onField === 0
        text: pitch.ready ? "Sin jugadores en la cancha" : "Cargando jugadores..."
        color: "white"
    }

    Repeater {
        model: pitch.places
        delegate: Column {
            required property int index
            required property var modelData
            readonly property var spot: index === 0 ? [0.10, 0.50] : index <= 4 ? [0.30, 0.2 * index] : index <= 8 ? [0.55, 0.2 * (index - 4)] : [0.80, 0.33 * (index - 8)]
            objectName: "pitchPlayer"
            // An empty place (a send-off, a substitution not completed)
            // draws nobody.
            visible: modelData.codUsu !== undefined
            x: spot[0] * pitch.width - 20
            y: spot[1] * pitch.height - 25
            spacing: 2
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 34
                height: 34
                CircleAvatar {
                    id: photo
                    objectName: "pitchPhoto"
                    anchors.fill: parent
                    source: modelData.foto || ""
                    fallbackText: ""
                    fallbackColor: FootballTheme.slate300
                    borderColor: "white"
                    borderWidth: 2
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !photo.showsImage && !photo.loading
                    name: "person"
                    color: FootballTheme.slate500
                }
                Rectangle {
                    objectName: "pitchMedicalMark"
                    visible: modelData.codUsu !== undefined && pitch.marcados.indexOf(Number(modelData.codUsu)) >= 0
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.rightMargin: -8
                    anchors.topMargin: -6
                    width: 20
                    height: 20
                    radius: 10
                    color: "white"
                    AppIcon {
                        anchors.centerIn: parent
                        name: "medical_services"
                        size: 14
                        color: "#EF4444"
                    }
                    TapHandler {
                        onTapped: pitch.fichaTapped(modelData.codUsu, modelData.nomUsu || "")
                    }
                }
            }
            Label {
                objectName: "pitchName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: (modelData.nomUsu || "Jugador").split(" ")[0]
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 10
                leftPadding: 3
                rightPadding: 3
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
                text: pitch.highlighted.descripcion || ""
                textFormat: Text.PlainText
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
