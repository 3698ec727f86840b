/*
 * Builds the source-of-funds mapping screen on TelaRelacionamento. The base class supplies the
 * grid, the court description panel, F2 lookup, save and discard. This class passes the
 * RelacionamentoFontes definition and three columns, the last two with the extra true flag. It
 * also fills cds when the base class asks for its data.
 */
#include "mapping/ui/TFrmRelacionarFonte.h"

#include <QToolButton>

#include "base/Tdm.h"
#include "ui/Janelas.h"

TFrmRelacionarFonte::TFrmRelacionarFonte(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : TelaRelacionamento(dm, mensagens, RelacionamentoFontes(), QStringLiteral("cdsFonte"),
                         QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"),
                         QStringLiteral("   Relação de Vinculos de Aplicação"),
                         {{QStringLiteral("VINCODIGO_TCE"), QStringLiteral(" SAGRES "), 80},
                          {QStringLiteral("CODIGO"), QStringLiteral(" Código"), 90, true},
                          {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 400, true}},
                         parent) {
  // The help button opens this screen's own topic, shown through the same message sink as the rest
  // of the window.
  connect(BitAjuda, &QToolButton::clicked, this,
          [this] { AbreAjuda(QStringLiteral("::/IDH_Topic210.htm"), m_mensagens); });
}

// Called from the base showEvent before the court code table is loaded, so the grid colours and
// panel see these rows.
void TFrmRelacionarFonte::AbreDados() { AbreFontes(m_dm.Conexao, cds); }
