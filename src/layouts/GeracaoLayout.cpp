/*
 * Runs one SAGRES layout from query to file. GeraLayout opens the status row, creates the file,
 * builds the SQL and may stop there; otherwise it reads every row into a RegistrosConsulta and
 * gives each row to fields and validations as a Registro. Columns are found by name through
 * ColunaRegistro, which keeps its position per reading, keyed by the serial each RegistrosConsulta
 * takes from one process-wide counter. formata turns each Campo value into characters by its
 * RegraCampo, and LinhaDoRegistro checks every result against its width before the line is
 * written.
 */
#include "layouts/GeracaoLayout.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "formato/FormataCampos.h"
#include "formato/LinhaSagres.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

// ---- Records -------------------------------------------------------------------------------

namespace {
// Counter shared by every reading. It is atomic, so readings made on different threads still get
// distinct serials. Because it is pre-incremented from 0, the first serial is 1, which leaves 0
// free as ColunaRegistro's "no position yet".
std::atomic<quint64> g_leituras{0};
}

RegistrosConsulta::RegistrosConsulta() : m_serie(++g_leituras) {}

// Names are kept as the query gives them in m_colunas but indexed upper-cased. The contains check
// keeps the first of two alike names: columns "Nome" and "NOME" both give the key NOME, at index
// 0.
RegistrosConsulta::RegistrosConsulta(fb::Query& query) : RegistrosConsulta() {
  for (int i = 0; i < query.fieldCount(); ++i) {
    const QString nome = query.field(i).name;
    m_colunas << nome;
    const QString chave = nome.toUpper();
    if (!m_indices.contains(chave)) m_indices.insert(chave, i);
  }
  // Every remaining row is copied into memory, one QVariant per column, so the query is exhausted
  // when this loop ends.
  const int n = query.fieldCount();
  while (query.next()) {
    QVector<QVariant> linha(n);
    for (int i = 0; i < n; ++i) linha[i] = query.value(i);
    m_linhas.append(std::move(linha));
  }
}

// An unknown name gives -1, which celula turns into an fb::Error.
int RegistrosConsulta::indice(const QString& coluna) const {
  return m_indices.value(coluna.toUpper(), -1);
}

const QVariant& Registro::celula(int indice, const QString& nome) const {
  // Only a negative position is rejected; the name serves only the message.
  if (indice < 0) throw fb::Error(QStringLiteral("Campo %1 não encontrado").arg(nome));
  return m_registros.valor(m_linha, indice);
}

QVariant Registro::valor(const QString& coluna) const {
  return celula(m_registros.indice(coluna), coluna);
}

// A column last resolved against another reading, or never resolved (serial 0), looks up its
// position again and remembers it through its mutable members. A Layout reused across runs
// therefore resolves once per run, since each run reads into a new RegistrosConsulta. A missing
// column caches -1, so every record then throws.
QVariant Registro::valor(const ColunaRegistro& coluna) const {
  if (coluna.m_serie != m_registros.serie()) {
    coluna.m_indice = m_registros.indice(coluna.m_nome);
    coluna.m_serie = m_registros.serie();
  }
  return celula(coluna.m_indice, coluna.m_nome);
}

// NULL gives empty text, a Decimal its own text, a QDate dd/MM/yyyy, and anything else
// QVariant::toString.
QString Registro::ComoTexto(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toString();
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return v.toString();
}

// ---- Fields --------------------------------------------------------------------------------

namespace {

// The shared_ptr lets every copy of the returned function share one ColunaRegistro and its cached
// position.
ValorRegistro daColuna(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  return [coluna](const Registro& r) { return r.texto(*coluna); };
}

Campo campo(int largura, RegraCampo regra, ValorRegistro valor) {
  return Campo{largura, regra, std::move(valor)};
}

// The Codigo, Texto and Bruto rules end in CompletaEspacos to the width, and Valor goes through
// CampoValor. ZerosEsquerda only pads, so its text can be longer than the width. The empty return
// is reached only for a value outside the enumerators.
QString formata(const Campo& c, const Registro& r) {
  const QString v = c.valor(r);
  switch (c.regra) {
    case RegraCampo::Codigo:
      return CompletaEspacos(c.largura, FormataCodigo(v, c.largura));
    case RegraCampo::Texto:
      return CompletaEspacos(c.largura, LimpaTexto(v));
    case RegraCampo::Bruto:
      return CompletaEspacos(c.largura, v);
    case RegraCampo::Valor:
      return CampoValor(v, c.largura);
    case RegraCampo::ZerosEsquerda:
      return ZerosEsquerda(v, c.largura);
  }
  return {};
}

}  // namespace

// Text that does not parse as a decimal becomes zero with two decimals before rounding and
// formatting.
QString CampoValor(const QString& valor, int largura) {
  Decimal d;
  if (!Decimal::parse(valor, &d)) d = Decimal(0, 2);
  return CompletaEspacos(largura, FormataValor(Arredonda2(d, 2, SeparadorDecimalArquivo), largura));
}

// The entity number is captured when the field is made; the code is asked of the run at every
// record.
Campo UnidadeGestora(int entidade) {
  return campo(6, RegraCampo::Bruto,
               [entidade](const Registro& r) { return r.run().CodigoUnidadeGestora(entidade); });
}

// The entity number comes from the record's column through QVariant::toInt, so a NULL or
// non-numeric value gives 0.
Campo UnidadeGestoraDaColuna(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  return campo(6, RegraCampo::Bruto, [coluna](const Registro& r) {
    return r.run().CodigoUnidadeGestora(r.valor(*coluna).toInt());
  });
}

Campo Codigo(int largura, const QString& coluna) {
  return campo(largura, RegraCampo::Codigo, daColuna(coluna));
}
Campo Codigo(int largura, ValorRegistro valor) {
  return campo(largura, RegraCampo::Codigo, std::move(valor));
}
Campo Texto(int largura, const QString& coluna) {
  return campo(largura, RegraCampo::Texto, daColuna(coluna));
}
Campo Texto(int largura, ValorRegistro valor) {
  return campo(largura, RegraCampo::Texto, std::move(valor));
}
Campo Bruto(int largura, const QString& coluna) {
  return campo(largura, RegraCampo::Bruto, daColuna(coluna));
}
Campo Bruto(int largura, ValorRegistro valor) {
  return campo(largura, RegraCampo::Bruto, std::move(valor));
}
Campo Valor(int largura, const QString& coluna) {
  return campo(largura, RegraCampo::Valor, daColuna(coluna));
}
Campo Valor(int largura, ValorRegistro valor) {
  return campo(largura, RegraCampo::Valor, std::move(valor));
}
Campo CompletaZeros(int largura, const QString& coluna) {
  return campo(largura, RegraCampo::ZerosEsquerda, daColuna(coluna));
}
// The zeros are added inside the value, and the Bruto rule then cuts or pads to the width. A
// CompletaZeros field, by contrast, keeps a longer value whole.
Campo ZerosNaLargura(int largura, const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  return campo(largura, RegraCampo::Bruto,
               [coluna, largura](const Registro& r) { return ZerosEsquerda(r.texto(*coluna), largura); });
}

// estado.zeros is read at every record, in a raw field of width 6.
Campo Zeros() {
  return campo(6, RegraCampo::Bruto, [](const Registro& r) { return r.run().estado.zeros; });
}

// The width is the text's own length, so this field always fits.
Campo Fixo(const QString& texto) {
  return campo(int(texto.size()), RegraCampo::Bruto, [texto](const Registro&) { return texto; });
}

Campo Exercicio() {
  return campo(4, RegraCampo::Bruto, [](const Registro& r) { return r.run().estado.EXERCICIO; });
}

Campo Data(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  return campo(8, RegraCampo::Bruto,
               [coluna](const Registro& r) { return FormataData(r.valor(*coluna).toDate()); });
}

Campo Ano(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  return campo(4, RegraCampo::Bruto, [coluna](const Registro& r) {
    // A missing date is the suite's zero date, 30/12/1899, as FormataData writes it.
    const QDate data = r.valor(*coluna).toDate();
    // An invalid date gives 1899. The arg width of 4 with '0' fill pads short years, so year 987
    // becomes "0987".
    return QStringLiteral("%1").arg(data.isValid() ? data.year() : 1899, 4, 10, QLatin1Char('0'));
  });
}

Campo NumeroEmpenho(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  // The FormataUnidade result for TipoNEMPG then passes through the Codigo rule at width 7.
  return campo(7, RegraCampo::Codigo, [coluna](const Registro& r) {
    return FormataUnidade(r.texto(*coluna), r.run().estado.TipoNEMPG);
  });
}

Campo ValorSemSinal(int largura, const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  // The rounded amount passes through the Codigo rule, not the Valor rule.
  return campo(largura, RegraCampo::Codigo, [coluna](const Registro& r) {
    return Arredonda2(r.decimal(*coluna), 2, SeparadorDecimalArquivo);
  });
}

// Widths 5+2+3+4+4+6 add up to 24 characters, the positions 11 to 34 noted beside them.
QVector<Campo> ClassificacaoFuncional() {
  return {
      Codigo(5, QStringLiteral("UNIDADE")),    // 11-15
      Codigo(2, QStringLiteral("FUNCAO")),     // 16-17
      Codigo(3, QStringLiteral("SUBFUNCAO")),  // 18-20
      Codigo(4, QStringLiteral("PROGRAMA")),   // 21-24
      Codigo(4, QStringLiteral("PROJATIV")),   // 25-28
      Zeros(),                                 // 29-34
  };
}

// A NULL column gives empty text through ComoTexto, so it also counts as empty.
std::function<bool(const Registro&)> Vazio(const QString& nome) {
  auto coluna = std::make_shared<ColunaRegistro>(nome);
  // Trimmed as the suite trims: spaces and control characters, never other blanks.
  return [coluna](const Registro& r) { return Apara(r.texto(*coluna)).isEmpty(); };
}

ValorRegistro Coluna(const QString& coluna) { return daColuna(coluna); }

// A ZerosEsquerda field may make a real line longer than this sum.
int Layout::largura() const {
  int n = 0;
  for (const Campo& c : campos) n += c.largura;
  return n;
}

// A ZerosEsquerda field needs at least its width and every other field exactly its width. For
// example, a Codigo(4) field that yields 5 characters as the second field throws a logic_error
// naming the file and "campo 2 tem 5 caracteres em vez de 4".
QString LinhaDoRegistro(const Layout& layout, const Registro& registro) {
  LinhaSagres linha;
  for (int i = 0; i < layout.campos.size(); ++i) {
    const Campo& c = layout.campos[i];
    const QString texto = formata(c, registro);
    const bool cabe = c.regra == RegraCampo::ZerosEsquerda ? texto.size() >= c.largura
                                                   : texto.size() == c.largura;
    if (!cabe)
      throw std::logic_error(QStringLiteral("%1: o campo %2 tem %3 caracteres em vez de %4")
                                 .arg(layout.arquivo)
                                 .arg(i + 1)
                                 .arg(texto.size())
                                 .arg(c.largura)
                                 .toStdString());
    linha << texto;
  }
  return linha.texto();
}

// ---- Filters -------------------------------------------------------------------------------

QDate DataDaRemessa(const QString& literal) {
  // The apostrophes are removed and dots become slashes, so 'dd.mm.yyyy' parses as dd/MM/yyyy. On
  // failure the message shows the cleaned text.
  QString t = literal;
  t.remove(u'\'');
  t.replace(u'.', u'/');
  const QDate dia = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!dia.isValid())
    throw std::invalid_argument(
        QStringLiteral("'%1' não é uma data válida").arg(t).toStdString());
  return dia;
}

QString FiltroPeriodo(const ContextoGeracao& run, const QString& abre, const QString& meio,
                      const QString& fecha) {
  // mes() reads characters 5 and 6 of sDtIni, after its leading apostrophe. "01" returns no period
  // filter at all.
  if (run.estado.mes() == u"01") return {};
  return abre + run.estado.sDtIni + meio + run.estado.sDtFim + fecha;
}

QString FiltroEmpresaA(const ContextoGeracao& run, const QString& abre, const QString& fecha) {
  // A consolidated send filters by no entity, whatever abre and fecha are.
  if (run.selecao.consolidado) return {};
  return abre + run.estado.EMPRESAS_UG + fecha;
}

QString FiltroEmpresaB(const ContextoGeracao& run, const QString& abre, const QString& fecha) {
  if (run.selecao.consolidado) return {};
  // For a prefeitura the fixed clause replaces the given pieces entirely.
  if (run.estado.PREFEITURA) return QStringLiteral(" AND E.TIPO IN (1,2) ");
  return FiltroEmpresaA(run, abre, fecha);
}

// ---- The run -------------------------------------------------------------------------------

namespace {

// A fixed line of a layout (before or after the records), checked against the layout's width.
QString linhaFixa(const Layout& layout, const QString& linha, const char* qual) {
  // A fixed line must match the sum of the field widths exactly, unlike record lines with a
  // ZerosEsquerda field.
  if (linha.size() != layout.largura())
    throw std::logic_error(QStringLiteral("%1: a %2 linha tem %3 caracteres em vez de %4")
                               .arg(layout.arquivo, QString::fromUtf8(qual))
                               .arg(linha.size())
                               .arg(layout.largura())
                               .toStdString());
  return linha;
}

}  // namespace

void GeraLayout(ContextoGeracao& run, const Layout& layout) {
  // The file's status row opens.
  const QString chave = run.estado.PREFIXO + layout.arquivo;
  // The row opens before anything can fail. The status starts as Gravado and can only turn into
  // Rejeitado or SemDados below.
  run.ESCREVE_ESTATUS(chave, EstadoArquivo::Gerando);
  EstadoArquivo status = EstadoArquivo::Gravado;

  // An empty file exists after every run of the generator.
  ArquivoSagres arquivo(run.estado.CaminhoTXT + layout.arquivo);
  // The file is created before the SQL is built, so even the interruption path has a file to
  // discard.
  arquivo.cria();

  run.Legenda(layout.titulo);

  // The filters and the SQL; a file whose data are not ready stops here, leaving nothing.
  const QString sql = layout.sql(run);
  // On interruption the file is discarded and the run is told. The return skips ArquivoGravado,
  // the closing status and the cancel check.
  if (layout.interrupcao && layout.interrupcao->condicao(run)) {
    arquivo.descarta();
    const InterrupcaoArquivo& i = *layout.interrupcao;
    run.InterrompeArquivo(chave, i.textoDoRun ? i.textoDoRun(run) : i.texto, i.titulo, i.icone);
    return;
  }
  // The query, sent once: its rows are read into the run's memory, their number is the
  // progress maximum.
  const RegistrosConsulta registros = [&] {
    fb::Query q(run.dm().Conexao, sql);
    if (layout.parametros) q.bindAll(layout.parametros(run));
    q.open();
    return RegistrosConsulta(q);
  }();
  const int total = registros.tamanho();

  // The records: validations and lines.
  if (total == 0) {
    // No rows means no fixed lines and an empty file, and ARQUIVOEXPORTAR is left untouched.
    status = EstadoArquivo::SemDados;
  } else {
    // The flag is only ever set here, once any file has rows; it is not reset per file.
    run.estado.ARQUIVOEXPORTAR = true;
    run.InicioRegistros(total);
    if (layout.linhaInicial) arquivo.escreve(linhaFixa(layout, layout.linhaInicial(run), "primeira"));
    for (int i = 0; i < total; ++i) {
      // Each Registro reads the shared in-memory rows by position. preparaRegistro runs before
      // omiteRegistro, and an omitted record still advances the progress.
      const Registro r(registros, i, run);
      if (layout.preparaRegistro) layout.preparaRegistro(r);
      if (layout.omiteRegistro && layout.omiteRegistro(r)) {
        run.AvancaRegistro();
        continue;
      }
      // Every failing validation writes its own error entry, so one record can give several. The
      // record's line is still written, and the file becomes Rejeitado. With no chave function the
      // key is empty.
      for (const Validacao& v : layout.validacoes) {
        if (!v.falha(r)) continue;
        run.ESCREVE_ERRO(layout.numeroErro, layout.tag, v.chave ? v.chave(r) : QString(),
                         v.erroDoRegistro ? v.erroDoRegistro(r) : v.erro, v.solucao);
        status = EstadoArquivo::Rejeitado;
      }
      arquivo.escreve(LinhaDoRegistro(layout, r));
      run.AvancaRegistro();
    }
    if (layout.linhaFinal) arquivo.escreve(linhaFixa(layout, layout.linhaFinal(run), "última"));
  }

  // The file under its final name, and its status.
  arquivo.fecha();
  run.ArquivoGravado(arquivo.caminho(), arquivo.linhas());
  run.ESCREVE_ESTATUS(chave, status);

  run.VerificaCancelamento();
}
