// Whatever map the server sends, the reader gives a complete record whose
// rules hold.
#include "models/user_model.h"
#include "utils/json_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVariant decoded;
    try {
        decoded = Json::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const JsonDecodeError&) {
        return 0;
    }
    if (decoded.typeId() != QMetaType::QVariantMap)
        return 0;
    const UserModel user = UserModel::fromJson(decoded.toMap());
    for (qint64 code : user.categorias()) {
        if (code <= 0)
            abort();
    }
    if (user.fotUsu().contains(u'/'))
        abort();
    // Writing and reading back gives the same record.
    const UserModel again = UserModel::fromJson(user.toJson());
    if (again.toJson() != user.toJson())
        abort();
    return 0;
}
