#pragma once
// The pictures of the module's buttons and its logo, drawn by the program itself so that they
// stay sharp at any screen scale.

#include <QIcon>
#include <QPixmap>

namespace Imagens {

enum class Figura {
  GerarArquivos,
  Relacionamentos,
  Cadastros,
  Ordenadores,
  Utilitarios,
  Relatorios,
  Ajuda,
  Sair,
  Pasta,
  NovaPasta,
  DeletarPasta,
  Selecionar,
  Salvar,
  Aplicacao,
};

QIcon Icone(Figura figura);

// One figure as a picture `lado` pixels square (for large uses, where an icon would blur).
QPixmap Desenho(Figura figura, int lado, qreal escala = 1.0);

// The emblem with the module's name, for the top band of the main window (light text, for a dark
// background), `altura` pixels high.
QPixmap Logo(int altura, qreal escala = 1.0);

}  // namespace Imagens
