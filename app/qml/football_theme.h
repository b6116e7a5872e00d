#pragma once

#include <QColor>
#include <QString>

// The colours that the C++ states hand to the views: the first ones carry
// the names and values of FootballTheme.qml, so that a view and a state
// mean the same green by the same word; the last ones only states use.
namespace FootballTheme {

// As in FootballTheme.qml.
inline constexpr QRgb successGreen = 0xFF00C853;
inline constexpr QRgb clubGreen = 0xFF1B5E20;
inline constexpr QRgb nightGreen = 0xFF0A1F0B;
inline constexpr QRgb emerald = 0xFF10B981;
inline constexpr QRgb errorRed = 0xFFEF4444;
inline constexpr QRgb rose = 0xFFE11D48;
inline constexpr QRgb snackGrey = 0xFF323232;
inline constexpr QRgb grey500 = 0xFF9E9E9E;
inline constexpr QRgb grey400 = 0xFFBDBDBD;
inline constexpr QRgb vividBlue = 0xFF0B63F6;
inline constexpr QRgb royalBlue = 0xFF2563EB;
inline constexpr QRgb blue = 0xFF3B82F6;
inline constexpr QRgb oceanBlue = 0xFF0284C7;
inline constexpr QRgb paleBlue = 0xFFDBEAFE;
inline constexpr QRgb brightGreen = 0xFF00B140;
inline constexpr QRgb grassGreen = 0xFF16A34A;
inline constexpr QRgb green700 = 0xFF388E3C;
inline constexpr QRgb green50 = 0xFFE8F5E9;
inline constexpr QRgb paleMint = 0xFFD1FAE5;
inline constexpr QRgb teal = 0xFF14B8A6;
inline constexpr QRgb darkTeal = 0xFF0D9488;
inline constexpr QRgb red600 = 0xFFE53935;
inline constexpr QRgb red700 = 0xFFD32F2F;
inline constexpr QRgb red800 = 0xFFC62828;
inline constexpr QRgb redAccent = 0xFFFF5252;
inline constexpr QRgb paleRed = 0xFFFEE2E2;
inline constexpr QRgb amber = 0xFFF59E0B;
inline constexpr QRgb darkAmber = 0xFFD97706;
inline constexpr QRgb orange = 0xFFFF9800;

// Only the states use these.
inline constexpr QRgb green500 = 0xFF4CAF50;
inline constexpr QRgb green200 = 0xFFA5D6A7;
inline constexpr QRgb darkEmerald = 0xFF059669;
inline constexpr QRgb red500 = 0xFFF44336;
inline constexpr QRgb red200 = 0xFFEF9A9A;
inline constexpr QRgb red50 = 0xFFFFEBEE;
inline constexpr QRgb crimson = 0xFFDC2626;
inline constexpr QRgb orange900 = 0xFFE65100;
inline constexpr QRgb orange700 = 0xFFF57C00;
inline constexpr QRgb orange200 = 0xFFFFCC80;
inline constexpr QRgb orange50 = 0xFFFFF3E0;
inline constexpr QRgb blue600 = 0xFF1E88E5;
inline constexpr QRgb lightBlue800 = 0xFF0277BD;

// "#RRGGBB" in capitals: the form of the colours that states hand over as
// text.
inline QString hex(QRgb color) {
    return QStringLiteral("#%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace FootballTheme
