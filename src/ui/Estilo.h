#pragma once
// The module's colours, shared by the main window, the title panels and the drawn pictures.

#include <QColor>

namespace Estilo {

inline const QColor kAzulEscuro(0x17, 0x33, 0x55);   // title bands, group captions
inline const QColor kAzul(0x2b, 0x5b, 0x8c);          // gradients, pictures
inline const QColor kAzulClaro(0xe3, 0xeb, 0xf5);     // command bar, hover
inline const QColor kDourado(0xe5, 0xa8, 0x2e);       // emblem border, accents
inline const QColor kVerde(0x2f, 0x9e, 0x44);
inline const QColor kVermelho(0xc6, 0x3b, 0x32);
inline const QColor kCinzaBloqueado(232, 232, 232);   // data-entry controls in browse state
inline const QColor kFundoModal(83, 83, 83);          // the background behind a modal window
inline constexpr int kOpacidadeFundoModal = 200;      // of 255

}  // namespace Estilo
