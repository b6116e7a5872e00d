import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The scheduler's home: registering an event, and the logistics tiles and
// sample entries that have no feature behind them yet (they do nothing).
DashboardPage {
    id: view

    required property userModel user
    required property string displayName

    signal profileRequested

    dashboard: DashboardState {
        objectName: "dashboardState"
        codRol: view.user.codRol
    }
    title: displayName
    badge: "Programador de Logística"
    decoration: Component {
        TacticalPainter {}
    }
    onAvatarTapped: profileRequested()

    SectionHeader {
        Layout.fillWidth: true
        title: "Gestión de Calendario"
    }
    BigCtaCard {
        objectName: "programarEvento"
        Layout.fillWidth: true
        title: "Programar Evento"
        subtitle: "Crea partidos, entrenamientos y más"
        icon: "event_available"
        firstColor: "#0284C7"
        secondColor: "#38BDF8"
        onTapped: view.openScreen("RegistrarEventoFuturoPage", {
                "codUsuCronista": view.user.codUsu,
                "codeQuLocal": view.user.codEqu,
                "nomEquipo": view.user.nomEqu
            })
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Logística y Soporte"
    }
    ListView {
        Layout.fillWidth: true
        implicitHeight: 140
        orientation: ListView.Horizontal
        spacing: 12
        interactive: contentWidth > width
        model: [
            {
                "label": "Gestionar\nCategorías",
                "icon": "category",
                "color": "#1B5E20"
            },
            {
                "label": "Exportar\nCalendario",
                "icon": "download",
                "color": "#0D9488"
            },
            {
                "label": "Gestión de\nCanchas",
                "icon": "map",
                "color": "#FF9800"
            }
        ]
        delegate: MiniCard {
            required property var modelData
            height: 140
            icon: modelData.icon
            label: modelData.label
            color: modelData.color
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Eventos Programados"
    }
    EventTile {
        Layout.fillWidth: true
        titulo: "Torneo Relámpago"
        subtitle: "Sáb 10:00 AM · Cancha Norte"
        icon: "workspace_premium"
    }
    EventTile {
        Layout.fillWidth: true
        titulo: "Entrenamiento Sub-20"
        subtitle: "Lun 04:00 PM · Estadio Central"
        icon: "timer"
    }
    LargeActionCard {
        objectName: "verCalendario"
        Layout.fillWidth: true
        onTapped: view.openScreen("EventosCalendarioPage", {
                "codUsu": view.user.codUsu,
                "codEqu": view.user.codEqu,
                "rolCodigo": view.user.codRol
            })
        title: "Ver Calendario Completo"
        subtitle: "Revisar todos los meses y horarios"
        icon: "calendar_month"
        color: "#607D8B"
    }
}
