import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Fulvane

// A bar per entry, its value written above it and its label below, and an
// optional second series drawn as a line across the bars (the category's
// average beside the player's minutes).
Rectangle {
    id: chart

    property var model: []
    property string valueRole: "valor"
    property string valueTextRole: valueRole
    property string labelRole: "etiqueta"
    property string lineRole: ""
    property real maxValue: 100
    property color barColor: FootballTheme.emerald
    property color lineColor: FootballTheme.deepPurple
    property string leyendaBarras: ""
    property string leyendaLinea: ""

    readonly property real slot: model.length > 0 ? plot.width / model.length : 0

    implicitHeight: 230
    radius: 16
    color: "white"

    function yOf(value) {
        return plot.height - plot.height * Math.max(0, Math.min(value, maxValue)) / Math.max(maxValue, 1);
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            spacing: 12
            visible: chart.leyendaBarras.length > 0
            Rectangle {
                width: 12
                height: 12
                radius: 3
                color: chart.barColor
            }
            Label {
                textFormat: Text.PlainText
                text: chart.leyendaBarras
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
            Rectangle {
                visible: chart.lineRole.length > 0
                width: 16
                height: 3
                color: chart.lineColor
            }
            Label {
                textFormat: Text.PlainText
                visible: chart.lineRole.length > 0
                text: chart.leyendaLinea
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
        }

        Item {
            id: plot
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 14
            Layout.bottomMargin: 16

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: FootballTheme.blueGrey100
            }

            Repeater {
                model: chart.model
                Item {
                    required property var modelData
                    required property int index
                    x: index * chart.slot
                    width: chart.slot
                    height: plot.height

                    Rectangle {
                        id: bar
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: Math.max(2, Math.min(48, parent.width * 0.6))
                        height: plot.height - chart.yOf(modelData[chart.valueRole])
                        radius: Math.min(4, width / 2)
                        color: chart.barColor
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: bar.top
                        visible: chart.slot >= 22
                        text: String(modelData[chart.valueTextRole])
                        font.pixelSize: 10
                        color: FootballTheme.darkText
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.bottom
                        anchors.topMargin: 2
                        visible: chart.slot >= 22 || index % Math.ceil(22 / Math.max(chart.slot, 1)) === 0
                        text: String(modelData[chart.labelRole])
                        font.pixelSize: 10
                        color: FootballTheme.greyText
                    }
                }
            }

            Shape {
                anchors.fill: parent
                visible: chart.lineRole.length > 0 && chart.model.length > 0
                ShapePath {
                    strokeColor: chart.lineColor
                    strokeWidth: 2
                    fillColor: "transparent"
                    PathPolyline {
                        path: {
                            const points = [];
                            if (chart.lineRole.length === 0)
                                return points;
                            for (let i = 0; i < chart.model.length; ++i)
                                points.push(Qt.point((i + 0.5) * chart.slot, chart.yOf(chart.model[i][chart.lineRole])));
                            if (points.length === 1)
                                points.push(Qt.point(points[0].x + 1, points[0].y));
                            return points;
                        }
                    }
                }
            }
        }
    }
}
