/*
 * Loads the demo's data rules from pipe-separated text files of one folder into a DadosDemo, one
 * file after another, and finds themes, entities and sources by key. registros reads a file whole
 * and drops blank and '#' lines; exige and numero check each record and throw ErroDadosDemo naming
 * the file, so one missing or short file stops the whole load.
 */
#include "demo/DadosDemo.h"

#include <QDir>
#include <QFile>

namespace {

// The records of a data file: fields of the non-comment, non-blank lines.
QVector<QStringList> registros(const QString& pasta, const QString& arquivo) {
  QFile f(QDir(pasta).filePath(arquivo));
  if (!f.open(QIODevice::ReadOnly))
    throw ErroDadosDemo(QStringLiteral("Arquivo de dados da demonstração não encontrado: %1")
                            .arg(f.fileName()));
  QVector<QStringList> out;
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  // Each line is trimmed before the comment test, which also drops the '\r' of CRLF files and
  // makes an indented '#' line a comment.
  for (QString linha : linhas) {
    linha = linha.trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    // Empty fields are kept and fields are not trimmed: "a||b" gives three fields, the middle one
    // empty.
    out << linha.split(u'|');
  }
  return out;
}

void exige(const QStringList& r, int campos, const QString& arquivo) {
  if (r.size() < campos)
    throw ErroDadosDemo(QStringLiteral("Linha com %1 campos em %2 (esperados %3): %4")
                            .arg(r.size())
                            .arg(arquivo)
                            .arg(campos)
                            .arg(r.join(u'|')));
}

double numero(const QString& texto, const QString& arquivo) {
  bool ok = false;
  const double v = texto.toDouble(&ok);
  if (!ok) throw ErroDadosDemo(QStringLiteral("Número inválido em %1: %2").arg(arquivo, texto));
  return v;
}

}  // namespace

DadosDemo DadosDemo::carrega(const QString& pasta) {
  DadosDemo d;
  const QString mun = QStringLiteral("municipio.txt");
  for (const QStringList& r : registros(pasta, mun)) {
    exige(r, 2, mun);
    // A record is an entity only when its first field is ENTIDADE; every other record is a key and
    // value of the municipality, a repeated key keeping the last value.
    if (r[0] == u"ENTIDADE") {
      exige(r, 6, mun);
      EntidadeModelo e;
      e.chave = r[1].at(0);
      e.empresa = r[2].toInt();
      e.tipo = r[3].toInt();
      e.codaudesp = r[4].toInt();
      e.nome = r[5];
      d.entidades << e;
    } else {
      d.municipio.insert(r[0], r[1]);
    }
  }
  // Done after the whole file so the CIDADE line may come anywhere: "PREFEITURA DE CIDADE" with
  // CIDADE|X becomes "PREFEITURA DE X".
  for (EntidadeModelo& e : d.entidades) e.nome.replace(QStringLiteral("CIDADE"), d.cidade());

  const QString uni = QStringLiteral("unidades.txt");
  for (const QStringList& r : registros(pasta, uni)) {
    exige(r, 7, uni);
    d.unidades << UnidadeModelo{r[0], r[1], r[2], r[3].at(0), r[4], r[5], r[6]};
  }

  const QString tem = QStringLiteral("temas.txt");
  for (const QStringList& r : registros(pasta, tem)) {
    exige(r, 10, tem);
    d.temas << TemaModelo{r[0], r[1], r[2], r[3], r[4], r[5], r[6].toInt(), r[7], r[8], numero(r[9], tem)};
  }

  const QString aco = QStringLiteral("acoes.txt");
  for (const QStringList& r : registros(pasta, aco)) {
    exige(r, 7, aco);
    AcaoModelo a{r[0], r[1].at(0), r[2], r[3], r[4], r[5], {}};
    for (const QString& e : r[6].split(u' ', Qt::SkipEmptyParts)) {
      const QStringList partes = e.split(u'/');
      exige(partes, 2, aco);
      a.elementos << ElementoAcao{partes[0], partes[1]};
    }
    d.acoes << a;
  }

  const QString des = QStringLiteral("despesas.txt");
  for (const QStringList& r : registros(pasta, des)) {
    // PESO records set the weight of an element (a later one for the same element wins) and are
    // not expense patterns.
    if (r[0] == u"PESO") {
      exige(r, 3, des);
      d.pesoElemento.insert(r[1], numero(r[2], des));
      continue;
    }
    exige(r, 6, des);
    // The seventh field is optional: r.value(6) gives an empty modality when it is absent.
    d.empenhos << EmpenhoModelo{r[0], r[1], numero(r[2], des), r[3], r[4], r[5], r.value(6)};
  }

  const QString rec = QStringLiteral("receitas.txt");
  for (const QStringList& r : registros(pasta, rec)) {
    exige(r, 6, rec);
    // The annual amount is parsed as a number and cut to an integer (1500.9 gives 1500); only an
    // exact "S" marks the FUNDEB deduction.
    d.receitas << ReceitaModelo{r[0], r[1].at(0), r[2], qint64(numero(r[3], rec)), r[4], r[5] == u"S"};
  }

  const QString fon = QStringLiteral("fontes.txt");
  for (const QStringList& r : registros(pasta, fon)) {
    if (r[0] == u"GRUPO") {
      exige(r, 3, fon);
      d.gruposFonte.insert(r[1], r[2]);
      continue;
    }
    exige(r, 4, fon);
    d.fontes << FonteModelo{r[0], r[1], r[2], r[3]};
  }

  const QString con = QStringLiteral("contas.txt");
  for (const QStringList& r : registros(pasta, con)) {
    exige(r, 8, con);
    // Fields beyond the eighth are optional: opening and closing dates and a comma list of other
    // sources, empty items skipped.
    d.contas << ContaModelo{r[0].at(0), r[1], r[2], r[3], r[4], r[5], r[6], r[7], r.value(8), r.value(9),
                            r.value(10).split(u',', Qt::SkipEmptyParts)};
  }

  const QString ext = QStringLiteral("extras.txt");
  for (const QStringList& r : registros(pasta, ext)) {
    exige(r, 9, ext);
    d.extras << ExtraModelo{r[0].toInt(), r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
  }

  const QString pla = QStringLiteral("plano.txt");
  for (const QStringList& r : registros(pasta, pla)) {
    exige(r, 5, pla);
    d.plano << ContaPlanoModelo{r[0], r[1], r[2], r[3], r[4]};
  }

  const QString ele = QStringLiteral("elementos.txt");
  for (const QStringList& r : registros(pasta, ele)) {
    exige(r, 2, ele);
    d.elementos.insert(r[0], r[1]);
  }

  const QString nom = QStringLiteral("nomes.txt");
  for (const QStringList& r : registros(pasta, nom)) {
    exige(r, 2, nom);
    // Words of a repeated kind accumulate in file order.
    d.nomes[r[0]] << r[1];
  }
  return d;
}

// The first theme with the key wins; an unknown key throws rather than returning a default.
const TemaModelo& DadosDemo::tema(const QString& chave) const {
  for (const TemaModelo& t : temas)
    if (t.chave == chave) return t;
  throw ErroDadosDemo(QStringLiteral("Tema desconhecido nos dados da demonstração: %1").arg(chave));
}

const EntidadeModelo& DadosDemo::entidade(QChar chave) const {
  for (const EntidadeModelo& e : entidades)
    if (e.chave == chave) return e;
  throw ErroDadosDemo(QStringLiteral("Entidade desconhecida nos dados da demonstração: %1").arg(chave));
}

const FonteModelo& DadosDemo::fonte(const QString& chave) const {
  for (const FonteModelo& f : fontes)
    if (f.chave() == chave) return f;
  throw ErroDadosDemo(QStringLiteral("Vínculo desconhecido nos dados da demonstração: %1").arg(chave));
}
