import QtQuick
import Fulvane

// The pull-to-refresh indicator: a white disc with a club-green arc that
// grows with the pull and turns while the load runs.
Item {
    id: spinner

    // How far the pull has gone, 0 to 1.
    property real progress: 0
    property bool running: false

    implicitWidth: 40
    implicitHeight: 40

    SoftShadow {
        target: disc
        cornerRadius: disc.radius
    }

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: "white"

        Canvas {
            id: arc
            anchors.fill: parent
            anchors.margins: 10
            property real sweep: spinner.running ? 0.75 : Math.min(spinner.progress, 1) * 0.8
            onSweepChanged: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.lineWidth = 2.5;
                context.strokeStyle = FootballTheme.clubGreen;
                context.lineCap = "round";
                context.beginPath();
                const r = width / 2 - 1.5;
                context.arc(width / 2, height / 2, r, -Math.PI / 2,
                            -Math.PI / 2 + 2 * Math.PI * sweep);
                context.stroke();
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: spinner.running
            }
        }
    }
}
