import QtQuick
import QtQuick.Layouts
import Fulvane

// Accounts whose owners asked for their deletion, for the manager's and the
// administrator's homes; out of sight while none waits. The count reloads
// on a pull of the dashboard, when the list it opens closes, and when the
// home shows again.
LargeActionCard {
    id: row

    // The DashboardPage the row sits on.
    required property Item dashboardPage
    // Only for the count; the screen it opens loads its own.
    readonly property SolicitudesEliminacionViewState eliminaciones: SolicitudesEliminacionViewState {
        objectName: "eliminacionesState"
    }

    objectName: "eliminacionesRow"
    visible: eliminaciones.pendientes > 0
    title: "Solicitudes de Eliminación"
    subtitle: eliminaciones.resumen(eliminaciones.pendientes)
    icon: "person_remove"
    color: FootballTheme.red600
    onTapped: dashboardPage.openScreen("SolicitudesEliminacionView", {}, () => row.eliminaciones.cargar())

    Connections {
        target: row.dashboardPage.dashboard
        function onReloadingChanged() {
            if (row.dashboardPage.dashboard.reloading)
                row.eliminaciones.cargar();
        }
    }
    Connections {
        target: row.dashboardPage
        function onShownAgain() {
            row.eliminaciones.cargar();
        }
    }
}
