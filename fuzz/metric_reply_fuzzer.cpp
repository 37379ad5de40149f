// Fuzz target of the JSON replies of the metric sources: the geo-location
// service's country code and the random-user service's first and last name,
// read from arbitrary bytes. Besides "no crash": a reply that is no JSON
// object gives nothing, and what is given is the reply's own text value.
#include "fuzz_support.h"
#include "protocol_fuzz_support.h"
#include "room/country_code.h"
#include "room/random_tester_name.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject object = document.object();

    const QString code = metrics::getCountryCodeFromJSON(bytes);
    const QJsonValue codeValue = object.value(QLatin1String("country_code"));
    fuzz::check(code == (codeValue.isString() ? codeValue.toString() : QString()),
        "the country code is not the reply's text value", code);

    const QPair<QString, QString> name = metrics::getTesterNameFromJson(bytes);
    const QJsonObject first
        = object.value(QLatin1String("results")).toArray().first().toObject().value(QLatin1String("name")).toObject();
    const auto textOf = [&first](const char* key) {
        const QJsonValue value = first.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    fuzz::check(name.first == textOf("first") && name.second == textOf("last"),
        "the tester name is not the reply's text values", name.first + QLatin1Char(' ') + name.second);
    return 0;
}
