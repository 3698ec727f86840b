#pragma once
// A small file system of its own (a tmpfs mounted at a temporary folder) that a test fills up, to
// see what the module does when the disk is full. Mounting needs the right to mount (root, as the
// CI runs); without it `disponivel()` is false and the test skips, saying why.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class DiscoCheio {
 public:
  explicit DiscoCheio(int kilobytes = 256);
  ~DiscoCheio();
  DiscoCheio(const DiscoCheio&) = delete;
  DiscoCheio& operator=(const DiscoCheio&) = delete;

  bool disponivel() const { return m_montado; }
  const QString& motivo() const { return m_motivo; }  // why it is not available
  QString pasta() const { return m_dir.path() + QStringLiteral("/"); }

  // Takes every free byte with a filler file.
  void enche();
  // Gives the space back.
  void esvazia();

 private:
  QTemporaryDir m_dir;
  bool m_montado = false;
  QString m_motivo;
};

}  // namespace testsupport

// Skips the current GoogleTest when the small disk cannot be mounted here.
#define TCEPB_EXIGE_DISCO(disco)                                                          \
  if (!(disco).disponivel()) GTEST_SKIP() << "sem disco pequeno para o teste: "           \
                                          << (disco).motivo().toStdString()
