#pragma once
// The writer of every SAGRES export file: one record per line, fields one after the other,
// Windows-1252, CR LF after each line.
//
// A generator creates its file, appends one line per record and closes it:
//
//   ArquivoSagres arquivo(CaminhoTXT + "Programas.txt");
//   arquivo.cria();
//   for (each record)
//     arquivo.escreve(LinhaSagres() << CodigoUnidadeGestora(0, ...) << CompletaEspacos(4, ...)
//                                   << ... << CompletaEspacos(6, zeros));
//   arquivo.fecha();
//
// The lines go to a temporary file beside the final one, in large blocks; fecha() gives it the
// final name in one rename, replacing an earlier file of that name only then. So a file under its
// final name is always complete: a run that fails, is killed or loses power part-way leaves the
// earlier file of that name as it was (or none), never a shorter file whose every line looks
// right. A line never holds a carriage return or line feed of its own: one left in a field
// becomes a space (a record split over two lines would make the court reject the file). A
// character that Windows-1252 cannot hold is written as "?".
//
// A generation that does not reach fecha() (an error or an exception on the way) drops its
// temporary file. Write failures (disk full, folder missing, file locked) throw ErroEntradaSaida,
// with the system's message for a full disk.

#include <QSaveFile>
#include <QString>
#include <memory>

#include "formato/FormataCampos.h"

// One export line being built field by field, in layout order.
class LinhaSagres {
 public:
  LinhaSagres() = default;

  LinhaSagres& operator<<(const QString& campo) {
    m_texto += campo;
    return *this;
  }

  // The fields so far, as written to the file (carriage returns and line feeds become spaces).
  QString texto() const;
  int tamanho() const { return int(m_texto.size()); }

 private:
  QString m_texto;
};

class ArquivoSagres {
 public:
  explicit ArquivoSagres(const QString& caminho);
  ~ArquivoSagres();  // an unfinished file (cria() without fecha()) is removed
  ArquivoSagres(const ArquivoSagres&) = delete;
  ArquivoSagres& operator=(const ArquivoSagres&) = delete;

  const QString& caminho() const { return m_caminho; }

  // Starts a new file (nothing changes in the folder under the final name until fecha()).
  void cria();
  // Appends one line and its CR LF. Requires cria() first (std::logic_error otherwise).
  void escreve(const QString& linha);
  void escreve(const LinhaSagres& linha) { escreve(linha.texto()); }
  // Finishes the file and gives it its final name; it stays in the folder, also when it holds no
  // line.
  void fecha();
  // Gives up a file that will not be finished, and removes a file of that name left in the
  // folder by an earlier run: nothing of that name stays there. Throws ErroEntradaSaida when the
  // earlier file cannot be removed.
  void descarta();

  bool aberto() const { return m_arquivo && m_arquivo->isOpen(); }
  int linhas() const { return m_linhas; }

 private:
  [[noreturn]] void falha(const QString& acao, qint64 bytes = 1);
  void despeja();  // writes the block held in memory

  QString m_caminho;
  std::unique_ptr<QSaveFile> m_arquivo;
  QByteArray m_bloco;
  int m_linhas = 0;
};

// The bytes of one export line as they go to the file: line breaks inside become spaces,
// Windows-1252, CR LF at the end.
QByteArray BytesDaLinha(const QString& linha);
