// Any status and body must end in a value or one of the access layer's own
// failures; anything else (a crash, a sanitizer report, another exception
// kind) is a finding.
#include "services/api_errors.h"
#include "services/api_service.h"
#include "utils/json_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int status = 100 + (data[0] << 8 | data[1]) % 500;
    const QByteArray body(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        const QVariant answer = ApiService::processResponse(status, body);
        (void)Json::textForm(answer);
    } catch (const ApiException& error) {
        (void)error.text();
    } catch (const JsonDecodeError&) {
    }
    return 0;
}
