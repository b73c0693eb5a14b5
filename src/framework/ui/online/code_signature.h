// Whether bytes carry the publisher's detached Ed25519 signature.
#pragma once

#include <string_view>

// Key and signature in Base64 (32 and 64 bytes). A key or signature that does not decode never passes.
bool HasValidSignature(std::string_view bytes, std::string_view signatureBase64, std::string_view publicKeyBase64);
