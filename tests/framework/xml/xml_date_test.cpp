/*
 * Checks the quick date reader against Xerces over a table of texts. Each text goes through
 * `VunXmlPlainDate` first, which must accept or decline it as the table says. Where it accepts,
 * Xerces parses the same text and all six fields have to agree; where it declines, the round ends
 * there, since callers then turn to Xerces themselves.
 */
#include "framework/xml/tree/xml_date.h"

#include <gtest/gtest.h>

#include <memory>
#include <xercesc/framework/psvi/XSValue.hpp>

#include "framework/xml/xml_dom.h"

namespace {

// The readers take a date from Xerces where the plain reading gives none, so a plain date must be Xerces' own.
TEST(XmlDate, PlainDateIsXercesValueOrLeftToXerces) {
    // Xerces has to be initialised before `getActualValue` is called and stay so until the last
    // value is freed.
    const CVunXmlPlatform platform;
    struct Case {
        std::u16string_view text;
        bool withTime;
        bool plain;
    };
    // A text marked false is not necessarily an invalid date: a time zone, a fraction of a second,
    // a five-digit year or 24:00:00 are legal in XML Schema but left to Xerces. Others do not
    // exist, such as 1900-02-29: 1900 is divisible by 100 but not by 400, while 2000 is divisible
    // by both. The last two entries are well formed but do not match the `withTime` they are read
    // with.
    constexpr Case kCases[] = {
        {u"2026-12-30", false, true},
        {u"0001-01-01", false, true},
        {u"2024-02-29", false, true},
        {u"2000-02-29", false, true},
        {u"1900-02-29", false, false},
        {u"2026-02-29", false, false},
        {u"2026-04-31", false, false},
        {u"2026-13-01", false, false},
        {u"2026-00-10", false, false},
        {u"0000-01-01", false, false},
        {u"2026-1-01", false, false},
        {u" 2026-12-30", false, false},
        {u"2026-12-30Z", false, false},
        {u"2026-12-30+01:00", false, false},
        {u"-2026-12-30", false, false},
        {u"12026-12-30", false, false},
        {u"2026-12-30T00:00:00", true, true},
        {u"2026-12-30T23:59:59", true, true},
        {u"1999-12-31T12:34:56", true, true},
        {u"2026-12-30T24:00:00", true, false},
        {u"2026-12-30T12:60:00", true, false},
        {u"2026-12-30T12:00:60", true, false},
        {u"2026-12-30T12:00:00.5", true, false},
        {u"2026-12-30T12:00:00Z", true, false},
        {u"2026-12-30 12:00:00", true, false},
        {u"2026-12-30", true, false},
        {u"2026-12-30T12:00:00", false, false},
    };
    using xercesc::XSValue;
    for (const Case& c : kCases) {
        const std::u16string text(c.text);
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const std::optional<VunXmlDateParts> plain = VunXmlPlainDate(c.text, c.withTime);
        ASSERT_EQ(plain.has_value(), c.plain);
        if (!plain) {
            continue;
        }
        XSValue::Status status = XSValue::st_Init;
        const std::unique_ptr<XSValue> value(
            XSValue::getActualValue(text.c_str(), c.withTime ? XSValue::dt_dateTime : XSValue::dt_date, status));
        // Xerces reports a failure through a null result or a changed status, so both are checked
        // before the fields are read.
        ASSERT_TRUE(value && status == XSValue::st_Init);
        const auto& parts = value->fData.fValue.f_datetime;
        EXPECT_EQ(plain->year, parts.f_year);
        EXPECT_EQ(plain->month, parts.f_month);
        EXPECT_EQ(plain->day, parts.f_day);
        EXPECT_EQ(plain->hour, parts.f_hour);
        EXPECT_EQ(plain->minute, parts.f_min);
        // Xerces keeps seconds as a floating-point number; texts with a fraction have already been
        // declined, so the cast loses nothing.
        EXPECT_EQ(plain->second, static_cast<int>(parts.f_second));
    }
}

}  // namespace
