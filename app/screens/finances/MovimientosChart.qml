import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Fulvane

// Income and expense per month: two bars a month, drawn as shapes, with
// the desk's green and red; the figures are also written out month by month
// under the chart.
Rectangle {
    id: chart

    // MovimientosEquipoScreenState.grafica
    property var model: []
    property real maxValue: 1
    readonly property color incomeColor: "#10B981"
    readonly property color expenseColor: "#FF5252"
    readonly property real slot: model.length > 0 ? plot.width / model.length : 0
    readonly property real barWidth: Math.max(2, Math.min(18, slot * 0.32))

    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: "white"

    function yOf(value) {
        return plot.height - plot.height * Math.max(0, Math.min(value, maxValue)) / Math.max(maxValue, 1);
    }
    // One rectangle per month for a series, as the corners of a closed line.
    function bars(role, offset) {
        const shapes = [];
        for (let i = 0; i < model.length; ++i) {
            const left = (i + 0.5) * slot + offset;
            const top = yOf(model[i][role]);
            if (top >= plot.height)
                continue;
            shapes.push([Qt.point(left, plot.height), Qt.point(left, top), Qt.point(left + barWidth, top), Qt.point(left + barWidth, plot.height), Qt.point(left, plot.height)]);
        }
        return shapes;
    }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: chart.width - 24
        spacing: 8

        Label {
            textFormat: Text.PlainText
            text: "Ingresos y gastos por mes"
            font.bold: true
            color: FootballTheme.darkText
        }
        RowLayout {
            spacing: 8
            Rectangle {
                width: 12
                height: 12
                radius: 3
                color: chart.incomeColor
            }
            Label {
                textFormat: Text.PlainText
                text: "Ingresos"
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
            Rectangle {
                width: 12
                height: 12
                radius: 3
                color: chart.expenseColor
            }
            Label {
                textFormat: Text.PlainText
                text: "Gastos"
                font.pixelSize: 12
                color: FootballTheme.greyText
            }
        }

        Item {
            id: plot
            objectName: "monthlyPlot"
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            Layout.bottomMargin: 16

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: "#CFD8DC"
            }
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: 0
                    strokeColor: "transparent"
                    fillColor: chart.incomeColor
                    PathMultiline {
                        paths: chart.bars("ingresos", -chart.barWidth - 1)
                    }
                }
                ShapePath {
                    strokeWidth: 0
                    strokeColor: "transparent"
                    fillColor: chart.expenseColor
                    PathMultiline {
                        paths: chart.bars("gastos", 1)
                    }
                }
            }
            Repeater {
                model: chart.model
                Label {
                    required property var modelData
                    required property int index
                    textFormat: Text.PlainText
                    x: (index + 0.5) * chart.slot - width / 2
                    anchors.top: parent.bottom
                    anchors.topMargin: 2
                    visible: chart.slot >= 26 || index % Math.ceil(26 / Math.max(chart.slot, 1)) === 0
                    text: modelData.etiqueta
                    font.pixelSize: 10
                    color: FootballTheme.greyText
                }
            }
        }

        // The same figures as text.
        Repeater {
            model: chart.model
            RowLayout {
                required property var modelData
                objectName: "monthlyFigures"
                Layout.fillWidth: true
                spacing: 6
                Label {
                    textFormat: Text.PlainText
                    Layout.preferredWidth: 56
                    text: modelData.etiqueta
                    font.pixelSize: 12
                    color: FootballTheme.darkText
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: "+" + modelData.ingresosTexto
                    font.pixelSize: 12
                    color: chart.incomeColor
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: "-" + modelData.gastosTexto
                    font.pixelSize: 12
                    color: FootballTheme.darkText
                }
            }
        }
    }
}
