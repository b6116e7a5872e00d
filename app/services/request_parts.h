#pragma once

#include <QByteArray>
#include <QString>

// What the server answered to a direct request: any status, the whole body.
struct DirectAnswer {
    int status = 0;
    QByteArray body;
};

// One part of a multipart/form-data body; an empty fileName makes it a
// plain text field.
struct MultipartPart {
    QString name;
    QByteArray content;
    QString fileName;
    QString contentType;
};
