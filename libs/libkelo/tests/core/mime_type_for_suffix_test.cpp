/*
 * Checks the lookup of a MIME type from suffix text alone: a leading dot and upper case make no
 * difference, and an unknown or empty suffix gives an empty string.
 */
#include "core/mime_type_for_suffix.h"

#include <gtest/gtest.h>

TEST(MimeTypeForSuffix, ByExtensionOnly)
{
    struct Case {
        const char* suffix;
        const char* type;
    };
    const Case cases[] = {
        { "pdf", "application/pdf" },
        { ".pdf", "application/pdf" },
        { "PDF", "application/pdf" },
        { "gz", "application/gzip" },
        { "png", "image/png" },
        { "nosuchsuffixknown", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mimeTypeForSuffix(QString::fromLatin1(c.suffix)), QString::fromLatin1(c.type)) << c.suffix;
}
