// The behaviour of the token types: a set's writable tokens, and the
// singleton that follows the three inputs. The declarations and the sets'
// values are generated from design_tokens.txt (make_design_tokens.py).
#include "design_tokens.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

const QString kUnassignedColour = QStringLiteral(u"#FF00FF");

// What a JavaScript number becomes in an int property: whole, modulo 2^32.
int toInt32(double value)
{
    const double whole = std::fmod(std::trunc(value), 4294967296.0);
    return int(std::uint32_t(std::int64_t(whole < 0 ? whole + 4294967296.0 : whole)));
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

DesignTokensBase::DesignTokensBase(QObject* parent)
    : QObject(parent)
{
    for (QString& colour : m_colours)
        colour = kUnassignedColour;
}

void DesignTokensBase::setObserver(std::function<void(int)> observer) { m_observer = std::move(observer); }

void DesignTokensBase::assign(const QString* colours, const double* numbers)
{
    for (int i = 0; i < colourCount; ++i)
        m_colours[i] = colours[i];
    for (int i = 0; i < numberCount; ++i)
        m_numbers[i] = numbers[i];
}

void DesignTokensBase::setColour(int index, const QString& value)
{
    if (m_colours[index] == value)
        return;
    m_colours[index] = value;
    changed(index);
}

void DesignTokensBase::setNumber(int index, double value)
{
    if (m_numbers[index] == value)
        return;
    m_numbers[index] = value;
    changed(colourCount + index);
}

void DesignTokensBase::changed(int index)
{
    emitTokenChanged(index);
    if (m_observer)
        m_observer(index);
}

DesignTokens::DesignTokens(QObject* parent)
    : QObject(parent)
    , m_tokensLight(new CorvaneDesignTokensLight(this))
    , m_tokensDark(new CorvaneDesignTokensDark(this))
    , m_tokensA11yLight(new CorvaneDesignTokensA11yLight(this))
    , m_tokenSet(m_tokensLight)
{
    for (DesignTokensBase* set : { static_cast<DesignTokensBase*>(m_tokensLight),
                                   static_cast<DesignTokensBase*>(m_tokensDark),
                                   static_cast<DesignTokensBase*>(m_tokensA11yLight) }) {
        // A token written into the active set is the singleton's token too.
        set->setObserver([this, set](int index) {
            if (set == m_tokenSet)
                emitTokenChanged(index);
        });
    }
}

void DesignTokens::setAccessibleTheme(bool accessibleTheme)
{
    if (m_accessibleTheme == accessibleTheme)
        return;
    m_accessibleTheme = accessibleTheme;
    update();
    emit accessibleThemeChanged();
}

void DesignTokens::setDarkTheme(bool darkTheme)
{
    if (m_darkTheme == darkTheme)
        return;
    m_darkTheme = darkTheme;
    update();
    emit darkThemeChanged();
}

void DesignTokens::setLightThemeVariant(const QVariant& lightThemeVariant)
{
    if (m_lightThemeVariant.metaType() == lightThemeVariant.metaType() && m_lightThemeVariant == lightThemeVariant)
        return;
    m_lightThemeVariant = lightThemeVariant;
    update();
    emit lightThemeVariantChanged();
}

void DesignTokens::update()
{
    const bool isDark = m_darkTheme && !m_accessibleTheme;
    constexpr int standard = int(LightThemeVariant::Standard);
    constexpr int a11y = int(LightThemeVariant::A11y);
    int variant = standard;
    if (m_accessibleTheme) {
        variant = a11y;
    } else if (isNumber(m_lightThemeVariant)) {
        const double value = m_lightThemeVariant.toDouble();
        variant = std::isfinite(value) ? toInt32(value) : standard;
    }
    // Any variant but A11y (7, -1, ...) is the standard light set.
    DesignTokensBase* set = isDark ? static_cast<DesignTokensBase*>(m_tokensDark)
        : variant == a11y ? static_cast<DesignTokensBase*>(m_tokensA11yLight)
                          : static_cast<DesignTokensBase*>(m_tokensLight);

    // Everything is in place before the first signal, so any reader sees the new state.
    const bool darkChanged = std::exchange(m_isDarkTheme, isDark) != isDark;
    const bool variantChanged = std::exchange(m_effectiveLightThemeVariant, variant) != variant;
    DesignTokensBase* const old = std::exchange(m_tokenSet, set);
    if (darkChanged)
        emit isDarkThemeChanged();
    if (variantChanged)
        emit effectiveLightThemeVariantChanged();
    if (old == set)
        return;
    emit tokenSetChanged();
    for (int i = 0; i < DesignTokensBase::colourCount; ++i) {
        if (old->colour(i) != set->colour(i))
            emitTokenChanged(i);
    }
    for (int i = 0; i < DesignTokensBase::numberCount; ++i) {
        if (old->number(i) != set->number(i))
            emitTokenChanged(DesignTokensBase::colourCount + i);
    }
}
