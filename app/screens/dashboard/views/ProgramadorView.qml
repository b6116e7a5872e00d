import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fulvane

// The scheduler's home: registering an event, the logistics tiles (the
// categories, the calendar export, the pitches), the club's next events and
// the way to the full calendar.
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
        TacticalPainter {
        }
    }
    onAvatarTapped: profileRequested()

    ProgramadorViewState {
        id: agenda
        objectName: "agendaState"
        codEqu: view.user.codEqu
        codUsu: view.user.codUsu
        Component.onCompleted: cargar()
    }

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
        firstColor: FootballTheme.oceanBlue
        secondColor: FootballTheme.skyBlue
        // Back from the form (an event registered, say): the list again.
        onTapped: view.openScreen("RegistrarEventoFuturoPage", {
                "codUsuCronista": view.user.codUsu,
                "codeQuLocal": view.user.codEqu,
                "nomEquipo": view.user.nomEqu
            }, () => agenda.cargar())
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Logística y Soporte"
    }
    // A strip that scrolls sideways; every tile exists, seen or not.
    Flickable {
        Layout.fillWidth: true
        implicitHeight: 140
        contentWidth: logistica.width
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        clip: true
        Row {
            id: logistica
            spacing: 12
            Repeater {
                model: [{
                        "label": "Gestionar\nCategorías",
                        "icon": "category",
                        "color": FootballTheme.clubGreen,
                        "screen": "CategoriesScreen",
                        "args": {
                            "user": view.user
                        }
                    }, {
                        "label": "Exportar\nCalendario",
                        "icon": "download",
                        "color": FootballTheme.darkTeal,
                        "screen": "DescargarEventosScreen",
                        "args": {
                            "codEqu": view.user.codEqu
                        }
                    }, {
                        "label": "Gestión de\nCanchas",
                        "icon": "map",
                        "color": FootballTheme.orange,
                        "screen": "InfrastructureScreen",
                        "args": {
                            "user": view.user
                        }
                    }]
                delegate: MiniCard {
                    required property var modelData
                    objectName: "logistica_" + modelData.screen
                    height: 140
                    icon: modelData.icon
                    label: modelData.label
                    color: modelData.color
                    onTapped: view.openScreen(modelData.screen, modelData.args)
                }
            }
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Eventos Programados"
    }
    Repeater {
        model: agenda.eventos
        EventTile {
            required property var modelData
            objectName: "proximoEvento"
            Layout.fillWidth: true
            titulo: modelData.titulo
            subtitle: modelData.subtitle
            icon: modelData.icon
        }
    }
    Label {
        objectName: "sinEventos"
        Layout.fillWidth: true
        visible: !agenda.cargando && agenda.eventos.length === 0
        textFormat: Text.PlainText
        text: agenda.error.length > 0 ? agenda.error : "No hay eventos programados."
        color: FootballTheme.greyText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        topPadding: 8
        bottomPadding: 8
    }
    LargeActionCard {
        objectName: "verCalendario"
        Layout.fillWidth: true
        onTapped: view.openScreen("EventosCalendarioPage", {
                "codUsu": view.user.codUsu,
                "codEqu": view.user.codEqu,
                "rolCodigo": view.user.codRol
            }, () => agenda.cargar())
        title: "Ver Calendario Completo"
        subtitle: "Revisar todos los meses y horarios"
        icon: "calendar_month"
        color: FootballTheme.greyText
    }
}
