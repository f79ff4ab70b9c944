// libFuzzer target: reading a server message, and writing again what was read.
#include "online/client/OnlineProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto decoded = decodeServerMessage(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!decoded.ok())
        return 0;
    // What was read must be written, and read back as the same message.
    const auto text = encode(decoded.value());
    if (!text.ok())
        std::abort();
    const auto again = decodeServerMessage(text.value());
    if (!again.ok() || !(again.value() == decoded.value()))
        std::abort();
    return 0;
}
