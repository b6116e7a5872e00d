import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fulvane

// The guardian's home, kept up to date every 8 seconds: the family team's
// live-match alert, the club's live matches, the player's areas, the
// account statement and the latest notices.
DashboardPage {
    id: view

    required property userModel user
    required property string displayName

    signal profileRequested

    dashboard: DashboardState {
        objectName: "dashboardState"
        codRol: view.user.codRol
        onReloadingChanged: {
            if (reloading)
                family.reload();
        }
    }
    title: displayName
    badge: "Acudiente / Padre de Familia"
    decoration: Component {
        PitchPainter {}
    }
    onAvatarTapped: profileRequested()

    AcudienteViewState {
        id: family
        objectName: "acudienteState"
        user: view.user
    }
    // Fixtures (screenshots) fill the state themselves.
    property bool loadOnOpen: true
    Component.onCompleted: {
        if (loadOnOpen)
            family.start();
    }

    function openThenReload(screen, args) {
        const stack = pageStack();
        if (!stack)
            return null;
        return stack.openScreen(screen, args, {
                "onReturned": () => family.reloadClubSilently()
            });
    }

    function openLiveMatch(codCategoria, codUsuCronista, reloadAfter) {
        const args = {
            "user": view.user,
            "codCategoria": codCategoria,
            "codUsuCronista": codUsuCronista,
            "jugadores": []
        };
        return reloadAfter ? openThenReload("JuegoEnVivoScreen", args) : openScreen("JuegoEnVivoScreen", args);
    }

    readonly property var panel: [
        {
            "title": "Eventos",
            "subtitle": "Partidos y entrenos",
            "icon": "calendar_today",
            "color": FootballTheme.blue,
            "screen": "FuturosEventosScreen",
            "args": {
                "rolCodigo": view.user.codRol,
                "equipos": [view.user.codEqu],
                "categorias": []
            }
        },
        {
            "title": "Asistencia",
            "subtitle": "Control de entrenos",
            "icon": "how_to_reg",
            "color": FootballTheme.emerald,
            "screen": "AsistenciaJugadorScreen",
            "args": {
                "user": view.user
            }
        },
        {
            "title": "Progreso",
            "subtitle": "Desarrollo deportivo",
            "icon": "trending_up",
            "color": FootballTheme.violet,
            "screen": "ProgresoJugadorScreen",
            "args": {
                "user": view.user
            }
        },
        {
            "title": "Ficha Médica",
            "subtitle": "Salud y medidas",
            "icon": "medical_services",
            "color": FootballTheme.errorRed,
            "screen": "FichaMedicaScreen",
            "args": {
                "user": view.user
            }
        },
        {
            "title": "Palmarés",
            "subtitle": "Logros y torneos",
            "icon": "emoji_events",
            "color": FootballTheme.amber,
            "screen": "PalmaresJugadorScreen",
            "args": {
                "user": view.user
            }
        }
    ]

    SectionHeader {
        Layout.fillWidth: true
        visible: family.partidoActivo
        title: "Partido de tu Equipo ⚽"
    }
    Rectangle {
        objectName: "liveAlert"
        Layout.fillWidth: true
        visible: family.partidoActivo
        implicitHeight: alertColumn.implicitHeight + 36
        radius: 22
        color: family.alerta.color

        ColumnLayout {
            id: alertColumn
            anchors.fill: parent
            anchors.margins: 18
            spacing: 10

            RowLayout {
                spacing: 10
                AppIcon {
                    name: family.alerta.icon
                    color: "white"
                    size: 28
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "liveAlertTitle"
                    Layout.fillWidth: true
                    text: family.alerta.titulo
                    color: "white"
                    font.pixelSize: 17
                    font.bold: true
                    wrapMode: Text.Wrap
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: family.alerta.texto
                color: "white"
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "liveAlertButton"
                Layout.fillWidth: true
                text: family.alerta.boton
                Material.background: "white"
                Material.foreground: family.alerta.color
                onClicked: view.openLiveMatch(family.codCategoria, family.codUsuCronista, false)
            }
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        visible: family.partidosClub.length > 0
        title: "Centro de Transmisiones"
    }
    BigCtaCard {
        objectName: "clubLiveMatches"
        Layout.fillWidth: true
        visible: family.partidosClub.length > 0
        title: "Partidos en Vivo del Club"
        subtitle: family.resumenPartidosClub
        icon: "live_tv"
        firstColor: FootballTheme.rose
        secondColor: "#BE123C"
        onTapped: view.openThenReload("PartidosEnVivoScreen", {
                "user": view.user
            })
    }
    LiveMatchStrip {
        objectName: "clubLiveStrip"
        Layout.fillWidth: true
        implicitHeight: 125
        visible: family.partidosClub.length > 0
        partidos: family.partidosClub
        cardShare: 0.75
        onCardTapped: partido => view.openLiveMatch(partido.codCategoria, partido.codUsuCronista, true)
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Panel del Jugador"
    }
    Grid {
        id: panelGrid
        Layout.fillWidth: true
        columns: 2
        spacing: 12

        Repeater {
            model: view.panel

            QuickActionCard {
                required property var modelData

                width: (panelGrid.width - panelGrid.spacing) / 2
                height: Math.max(width / 1.4, implicitHeight)
                title: modelData.title
                subtitle: modelData.subtitle
                icon: modelData.icon
                color: modelData.color
                onTapped: view.openScreen(modelData.screen, modelData.args)
            }
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Billetera y Finanzas"
    }
    BigCtaCard {
        Layout.fillWidth: true
        title: "Estado de Cuenta"
        subtitle: "Pensiones, mensualidades y pagos en línea"
        icon: "account_balance_wallet"
        firstColor: FootballTheme.teal
        secondColor: FootballTheme.darkTeal
        onTapped: view.openScreen("FinanzasAcudienteScreen", {
                "user": view.user
            })
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "Avisos Recientes"
    }
    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        visible: family.avisosCargando
        running: visible
        Material.accent: FootballTheme.emerald
    }
    Label {
        textFormat: Text.PlainText
        objectName: "noNotices"
        visible: !family.avisosCargando && family.avisos.length === 0
        text: "No hay avisos recientes."
        color: FootballTheme.greyText
    }
    Repeater {
        model: family.avisosCargando ? [] : family.avisos

        EventTile {
            required property var modelData
            Layout.fillWidth: true
            titulo: modelData.titulo
            subtitle: modelData.subtitle
            icon: modelData.icon
            onTapped: {
                if (modelData.esFinal && modelData.codPar > 0)
                    view.openScreen("ResumenPartidoScreen", {
                            "codPar": modelData.codPar,
                            "nomCategoria": ""
                        });
                else if (modelData.esPartido)
                    view.openLiveMatch(modelData.codCategoria, null, false);
                else
                    noticeDialog.show(modelData);
            }
        }
    }

    Dialog {
        id: noticeDialog
        objectName: "noticeDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 320, 420)
        modal: true
        property var aviso: ({})
        function show(aviso) {
            noticeDialog.aviso = aviso;
            open();
        }
        header: RowLayout {
            spacing: 8
            AppIcon {
                Layout.leftMargin: 20
                Layout.topMargin: 20
                name: "campaign"
                color: FootballTheme.emerald
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.rightMargin: 20
                text: noticeDialog.aviso.titulo || ""
                font.bold: true
                font.pixelSize: 17
                wrapMode: Text.Wrap
            }
        }
        contentItem: Label {
            textFormat: Text.PlainText
            text: noticeDialog.aviso.mensaje || ""
            color: FootballTheme.greyText
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "answerFromNotice"
                visible: noticeDialog.aviso.pideDisponibilidad === true && noticeDialog.aviso.codPar > 0
                text: "¿Asistirá?"
                flat: true
                onClicked: {
                    noticeDialog.close();
                    noticeSheets.openAvailability({
                            "codPar": noticeDialog.aviso.codPar,
                            "titulo": noticeDialog.aviso.titulo
                        }, true);
                }
            }
            Button {
                text: "Entendido"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }

    EventoAccionesSheets {
        id: noticeSheets
    }
}
