/*
 * Exercises Setting, a typed key with an own value on top of a default, through its setters,
 * signals, log records and text form. Key and type can each be given once, and the value read is
 * the own value if there is one, else the default. Values are converted to the type, or refused
 * with a log record, whether the type comes before or after them. LogCapture has to exist before
 * the calls whose messages are counted.
 */
#include "log_capture.h"
#include "core/setting.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

TEST(Setting, KeyAndTypeAreAssignedOnce)
{
    LogCapture log;
    Setting setting;
    // A rejected empty key or Invalid type does not use up the single assignment: "first" and Int
    // are still accepted below.
    setting.setKey("");
    EXPECT_EQ(log.count("rejecting invalid key"), 1u);
    setting.setType(Setting::Invalid);
    EXPECT_EQ(log.count("rejecting invalid type"), 1u);

    QSignalSpy keyChanged(&setting, &Setting::keyChanged);
    setting.setKey("first");
    setting.setKey("second");
    EXPECT_EQ(setting.key(), "first");
    EXPECT_EQ(keyChanged.count(), 1);
    const auto refused = log.withMessage("re-assigning the key is not supported");
    ASSERT_EQ(refused.size(), 1u);
    // The record names the refused key, not the one being kept.
    EXPECT_EQ(refused[0].field("key"), "second");

    setting.setType(Setting::Int);
    setting.setType(Setting::Double);
    EXPECT_EQ(setting.type(), Setting::Int);
    const auto refusedType = log.withMessage("re-assigning the type is not supported");
    ASSERT_EQ(refusedType.size(), 1u);
    EXPECT_EQ(refusedType[0].field("type"), "Double");
}

TEST(Setting, IsReadyOnceKeyTypeAndAValueAreThere)
{
    Setting setting("volume", Setting::Int, nullptr);
    QSignalSpy ready(&setting, &Setting::readyChanged);
    EXPECT_FALSE(setting.ready());
    setting.setDefaultValue(3);
    EXPECT_TRUE(setting.ready());
    EXPECT_EQ(ready.count(), 1);
    setting.setValue(4);
    // Drops the own value 4, so reading falls back to the default 3. The setting had a value
    // throughout, so readyChanged stays at one emission.
    setting.reset();
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(setting.value(), QVariant(3));
}

// A default equal to the type's empty value (false, 0, "") makes the setting ready too.
TEST(Setting, ADefaultOfTheEmptyValueIsADefault)
{
    const struct {
        Setting::Type type;
        QVariant defaultValue;
    } cases[] = { { Setting::Bool, false }, { Setting::Int, 0 }, { Setting::Double, 0.0 },
        { Setting::String, QString("") } };
    for (const auto& entry : cases) {
        Setting setting("key", entry.type, nullptr);
        // Key and type alone are not enough; a value or default is still needed.
        EXPECT_FALSE(setting.ready()) << Setting::typeName(entry.type);
        setting.setDefaultValue(entry.defaultValue);
        EXPECT_TRUE(setting.ready()) << Setting::typeName(entry.type);
        EXPECT_FALSE(setting.value().isNull()) << Setting::typeName(entry.type);
    }
}

TEST(Setting, ConvertsAcceptedValuesAndRefusesOthers)
{
    LogCapture log;
    Setting number("number", Setting::Double, 0.5, nullptr);
    QSignalSpy changed(&number, &Setting::valueChanged);
    number.setValue(2);
    // The type is checked on its own because QVariant compares numbers across types: an int 2
    // would equal 2.0 as well.
    EXPECT_EQ(number.value().metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(number.value(), QVariant(2.0));
    EXPECT_EQ(changed.count(), 1);

    Setting integer("integer", Setting::Int, 1, nullptr);
    integer.setValue(QVariantMap { { "a", 1 } });
    // Text can be turned into an int in principle, but this text is no number, so the failed
    // conversion is refused just like the map. Both refusals leave 1 in place.
    integer.setValue("abc");
    EXPECT_EQ(integer.value(), QVariant(1));
    const auto refused = log.withMessage("can't set a value of wrong type");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].field("passedType"), "QVariantMap");
    integer.setDefaultValue(QVariantMap());
    EXPECT_EQ(log.count("can't set a default value of wrong type"), 1u);

    // Assigning the default emits nothing but is kept as own value.
    QSignalSpy integerChanged(&integer, &Setting::valueChanged);
    // The value read was already 1 through the default, so nothing changes for readers. ownValue
    // still tells an explicit 1 from an inherited one.
    integer.setValue(1);
    EXPECT_EQ(integerChanged.count(), 0);
    EXPECT_EQ(integer.ownValue(), QVariant(1));
}

TEST(Setting, DefaultChangeReachesReadersWhileNoOwnValueIsSet)
{
    Setting setting("level", Setting::Double, 0.1, nullptr);
    QSignalSpy changed(&setting, &Setting::valueChanged);
    setting.setDefaultValue(0.2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(setting.value(), QVariant(0.2));
    setting.setValue(0.7);
    // The own value 0.7 hides the default, so this change is stored without a signal; the count of
    // 2 comes from 0.2 and 0.7.
    setting.setDefaultValue(0.3);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(setting.value(), QVariant(0.7));
}

TEST(Setting, LateTypeConvertsValueAndDefault)
{
    LogCapture log;
    Setting convertible;
    // With no type yet, the texts are stored as they are. setType then turns "12" and "3" into the
    // ints 12 and 3.
    convertible.setValue("12");
    convertible.setDefaultValue("3");
    convertible.setType(Setting::Int);
    EXPECT_EQ(convertible.value(), QVariant(12));
    EXPECT_EQ(convertible.defaultValue(), QVariant(3));
    EXPECT_EQ(convertible.value().metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(log.count("resetting existing value that is incompatible with the newly set type"), 0u);

    Setting broken;
    broken.setValue("x");
    broken.setDefaultValue("y");
    // Neither text converts, so value and default are each reset with their own message. The own
    // value is gone, while the default keeps an int-typed variant.
    broken.setType(Setting::Int);
    EXPECT_EQ(log.count("resetting existing value that is incompatible with the newly set type"), 1u);
    EXPECT_EQ(log.count("resetting default value that is incompatible with the newly set type"), 1u);
    EXPECT_TRUE(broken.value().isNull());
    EXPECT_EQ(broken.defaultValue().metaType(), QMetaType::fromType<int>());

    // Without a type nothing is converted; a value holding nothing is stored with a warning.
    Setting untyped;
    untyped.setValue(QVariant(5));
    untyped.setValue(QVariant());
    EXPECT_EQ(log.count("setting got an invalid value"), 1u);
}

TEST(Setting, ListTakesAScriptArray)
{
    QJSEngine engine;
    Setting list("list", Setting::List, nullptr);
    // The engine returns a QJSValue wrapped in a QVariant, which must be unpacked into a
    // QVariantList with its element types kept.
    list.setValue(QVariant::fromValue(engine.evaluate("[1, 'two']")));
    EXPECT_EQ(list.value(), QVariant(QVariantList { 1, "two" }));
}

TEST(Setting, TextFormNamesKeyTypeValueAndDefault)
{
    Setting setting("flag", Setting::Bool, true, nullptr);
    EXPECT_EQ(toText(&setting), "Setting[key=flag,type=bool,value=yes,defaultValue=yes]");
    Setting empty;
    // An unset setting and a null pointer must both give text, so they can be logged without a
    // check first.
    EXPECT_EQ(toText(&empty), "Setting[key=,type=Invalid,value=[Invalid],defaultValue=[Invalid]]");
    EXPECT_EQ(toText(static_cast<Setting*>(nullptr)), "Setting[nullptr]");
    EXPECT_STREQ(Setting::typeName(Setting::List), "QVariantList");
    // A number that metaTypeOf does not map gives an invalid QMetaType.
    EXPECT_FALSE(Setting::metaTypeOf(static_cast<Setting::Type>(14)).isValid());
}
