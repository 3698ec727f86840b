#pragma once
// The error list of an export run: every record the court would reject, with a guidance text
// that names the screen of the suite where the data must be corrected. Stored as
// "LOG_ERROS.XML" in the dataset library's XML format.

#include <QString>
#include <QVector>

struct EntradaErro {
  int SEQ = 0;                  // layout number of the file
  QString STATUS = QStringLiteral("E");
  QString TIPO;                 // file tag, e.g. "PROGRAMAS"
  QString ID;                   // key of the offending record; may be empty
  QString ERRO;                 // what is wrong
  QString SOLUCAO;              // where to correct it
  QString CORRIGIR() const { return SOLUCAO.left(250); }  // for the grid
};

class ListaErros {
 public:
  // Adds an entry unless one with the same tag and key exists (compared without regard to
  // case). True when it was added.
  bool Adiciona(const EntradaErro& entrada);
  void Limpa() { m_entradas.clear(); }

  const QVector<EntradaErro>& entradas() const { return m_entradas; }
  bool vazia() const { return m_entradas.isEmpty(); }

  // The list in the XML data-packet format (fields SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO).
  // Written to a new file that then replaces the old one, so a failure never leaves half a file.
  void Salva(const QString& arquivo) const;
  static ListaErros Carrega(const QString& arquivo);

 private:
  QVector<EntradaErro> m_entradas;
};
