// The data exchange phases (Datenaustauschphasen, DP) of the GAEB standards.
#pragma once

#include <span>
#include <string_view>

// The numbers of the phases. Plain constants, because a file may state any number.
namespace GaebPhase {
constexpr int kUnknown = 0;
constexpr int kQtyDeterm = 31;
constexpr int kCalculation = 52;
constexpr int kUniversal = 80;
constexpr int kWorkDescription = 81;
constexpr int kCostEstimate = 82;
constexpr int kCallForBids = 83;
constexpr int kBid = 84;
constexpr int kAlternativeBid = 85;
constexpr int kAward = 86;
constexpr int kAwardConfirmation = 87;
constexpr int kSupplement = 88;
constexpr int kInvoice = 89;
constexpr int kPriceInquiry = 93;
constexpr int kPriceOffer = 94;
constexpr int kOrder = 96;
constexpr int kOrderConfirmation = 97;

// Whether the phase is one between a contractor and the trade, whose documents carry order data.
constexpr bool IsTrade(int phase) {
    return phase == kPriceInquiry || phase == kPriceOffer || phase == kOrder || phase == kOrderConfirmation;
}
}  // namespace GaebPhase

// One phase with its German name.
struct GaebDaPhaseEntry {
    std::string_view code;  // the number with its suffix, such as "84" or "86ZR"
    std::string_view name;
};

std::span<const GaebDaPhaseEntry> GaebDaPhases();
// Empty for a code that is no phase.
std::string_view GaebDaPhaseName(std::string_view code);
