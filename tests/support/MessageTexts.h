#pragma once

// The messages the window tests expect, word for word as a user reads them.

#include <QString>

namespace windowtests {

inline const QString HumidityMessage =
    QStringLiteral("This is not a valid RH value. Inputs must be numbers in the range 20-100");
inline const QString TemperatureMessage =
    QStringLiteral("This is not a valid Temperature. Inputs must be numbers in the range 0-50");

} // namespace windowtests
