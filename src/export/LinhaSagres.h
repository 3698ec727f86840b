#pragma once
// The writer of every SAGRES export file: one record per line, fields one after the other,
// Windows-1252, CR LF after each line.
//
// A generator creates its file empty (an earlier file of the same name is replaced), appends one
// line per record and closes it:
//
//   ArquivoSagres arquivo(CaminhoTXT + "Programas.txt");
//   arquivo.cria();
//   for (each record)
//     arquivo.escreve(LinhaSagres() << CodigoUnidadeGestora(0, ...) << CompletaEspacos(4, ...)
//                                   << ... << CompletaEspacos(6, zeros));
//   arquivo.fecha();
//
// Each line reaches the operating system as soon as it is written, so a program that dies
// leaves every complete line in the file, as reopening the file for each line would. A line
// never holds a carriage return or line feed of its own: one left in a field becomes a space
// (a record split over two lines would make the court reject the file). A character that
// Windows-1252 cannot hold is written as "?".
//
// A generation that does not reach fecha() (an error or an exception on the way) removes its
// unfinished file, so that no partial file is left in the output folder looking complete.
// Write failures (disk full, folder missing, file locked) throw ErroEntradaSaida.

#include <QFile>
#include <QString>

#include "export/FormataCampos.h"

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

  // Deletes the file when it exists and creates it empty.
  void cria();
  // Appends one line and its CR LF. Requires cria() first (std::logic_error otherwise).
  void escreve(const QString& linha);
  void escreve(const LinhaSagres& linha) { escreve(linha.texto()); }
  // Closes the finished file; it stays in the folder, also when it holds no line.
  void fecha();
  // Closes and removes a file that will not be finished (the destructor does the same).
  void descarta();

  bool aberto() const { return m_arquivo.isOpen(); }
  int linhas() const { return m_linhas; }

 private:
  [[noreturn]] void falha(const QString& acao);

  QString m_caminho;
  QFile m_arquivo;
  int m_linhas = 0;
};

// The bytes of one export line as they go to the file: line breaks inside become spaces,
// Windows-1252, CR LF at the end.
QByteArray BytesDaLinha(const QString& linha);
