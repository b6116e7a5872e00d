import QtQuick
import QtQuick.Layouts
import Fulvane

// The five fields of the light team forms, bound to a form state with the
// properties nombre, nit, representante, lugar, fecha and their errors.
ColumnLayout {
    id: fields

    required property var campos

    signal dateTapped()

    spacing: 14

    LightFormField {
        objectName: "nombreField"
        Layout.fillWidth: true
        label: "Nombre del equipo"
        icon: "shield"
        text: fields.campos.nombre
        error: fields.campos.nombreError
        onEdited: text => fields.campos.nombre = text
    }
    LightFormField {
        objectName: "nitField"
        Layout.fillWidth: true
        label: "NIT"
        icon: "badge"
        numeric: true
        text: fields.campos.nit
        error: fields.campos.nitError
        onEdited: text => fields.campos.nit = text
    }
    LightFormField {
        objectName: "representanteField"
        Layout.fillWidth: true
        label: "Representante"
        icon: "person"
        text: fields.campos.representante
        error: fields.campos.representanteError
        onEdited: text => fields.campos.representante = text
    }
    LightFormField {
        objectName: "lugarField"
        Layout.fillWidth: true
        label: "Lugar"
        icon: "place"
        text: fields.campos.lugar
        error: fields.campos.lugarError
        onEdited: text => fields.campos.lugar = text
    }
    LightFormField {
        objectName: "fechaField"
        Layout.fillWidth: true
        label: "Año de creación"
        placeholder: "Selecciona fecha"
        icon: "calendar_today"
        readOnly: true
        text: fields.campos.fecha
        error: fields.campos.fechaError
        onTapped: fields.dateTapped()
    }
}
