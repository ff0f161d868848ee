#pragma once

// Coefficients that make a catalogue function's curve as steep as a user can
// make it: each sampled segment then runs across much of the picture, which
// is where drawing wide lines at a large display size costs most. Shared by
// the pixel tests and the benchmarks, so both see the same curves.

#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

struct SteepCurve {
    const char* topic;
    QStringList texts; // typed into the coefficient boxes, slot by slot
};

inline const std::vector<SteepCurve>& SteepCurves()
{
    static const std::vector<SteepCurve> curves = [] {
        std::vector<SteepCurve> all;
        // b = 30, the far end of its scroll bar, with the default amplitude.
        for (const char* trig : {"Sine", "Cosine", "Tangent", "Cosecant", "Secant", "Cotangent"})
            all.push_back({trig, {QStringLiteral("5"), QStringLiteral("30")}});
        // Every coefficient at the far end of its scroll bar.
        all.push_back({"Polynomial", QStringList(5, QStringLiteral("30"))});
        // The largest amplitude and the smallest positive b its scroll bar
        // gives: the curve falls away near the edge of its domain.
        all.push_back({"Logarithmic", {QStringLiteral("30"), QStringLiteral("0.1")}});
        return all;
    }();
    return curves;
}

// The steep coefficients of a topic; empty when it has none.
inline QStringList SteepTextsOf(const char* topic)
{
    for (const SteepCurve& curve : SteepCurves())
        if (std::strcmp(curve.topic, topic) == 0)
            return curve.texts;
    return {};
}
