#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Assinatura inválida: o arquivo \"%s\" não é um arquivo compactado válido"},
    {"FileNameNeeded", "\"Archiver\" precisa da propriedade \"FileName\""},
    {"SystemMessage", "Mensagem do sistema"},
    {"AcceptArchiveFailed", "Este arquivo compactado não pode ser usado"},
    {"EnterCryptKey", "Digite a chave de criptografia:"},
    {"EnterDecryptKey", "Digite a chave de descriptografia:"},
    {"KeyTooShort", "A chave é muito curta. Ela deve conter pelo menos %d caracteres."},
    {"KeyTooLong", "A chave é muito longa. Ela deve conter no máximo %d caracteres."},
    {"ConfirmCryptKey", "Confirme a chave de criptografia:"},
    {"KeyNotConfirmed", "A chave não pôde ser confirmada. Digite-a novamente."},
    {"ArchiveIsReadOnly", "O arquivo compactado é somente leitura"},
    {"ArchiveInUse",
     "O arquivo compactado está em uso por outro programa; tente novamente quando ele terminar"},
    {"RemovedLeftover", "\"%s\", deixado por uma execução interrompida, foi removido"},
    {"CanNotCreateArchive", "Este componente não pode criar um arquivo compactado"},
    {"CannotCreateDir", "Não é possível criar o diretório"},
    {"SelectADirectory", "Selecione um diretório:"},
    {"Ok", "OK"},
    {"Cancel", "Cancelar"},
    {"Information", "Informação"},
    {"Warning", "Aviso"},
    {"Confirmation", "Confirmação"},
    {"Error", "Erro"},
    {"CanNotBuildTempFileName", "Não é possível gerar um nome de arquivo temporário"},
    {"Yes", "&Sim"},
    {"YesToAll", "Sim para &todos"},
    {"No", "&Não"},
    {"AFile", "Arquivo"},
    {"CanContinue", "Deseja continuar?"},
    {"UnknownVersion", "Versão desconhecida"},
    {"CannotCreateFile", "Não é possível criar %s"},
    {"CannotOpenFile", "Não é possível abrir %s"},
    {"ArchiverBusy", "O componente %s está ocupado. Interrompa a operação atual e tente novamente"},
    {"CantUseSolidArchiveWithExternalStream",
     "Não é possível usar um arquivo sólido com um fluxo externo"},
    {"CouldNotUncompressBlock", "Não foi possível descompactar o bloco"},
    {"NeedExtractPath", "É necessário um caminho para a extração (propriedade ExtractPath)"},
    {"InsertDisk", "Insira o disco do segmento nº %d na unidade %s"},
    {"LocateSegment", "Localize o segmento nº %d do arquivo compactado %s"},
    {"WrongSegment", "Este não era o segmento nº %d do arquivo compactado %s!"},
    {"InsertLastSegment", "Insira o disco que contém o último segmento na unidade %s"},
    {"LocateLastSegment", "Localize o último segmento do arquivo compactado %s"},
    {"WrongLastSegment", "Este não é o último segmento!"},
    {"WrongNextSegment", "Este segmento não é o próximo da sequência"},
    {"BadCRC", "CRC inválido: os dados armazenados no arquivo compactado estão corrompidos"},
    {"BadKey", "Não foi possível descriptografar o arquivo. Você digitou uma chave incorreta"},
    {"ReplaceFile", "Substituir o arquivo:"},
    {"WithFile", "Pelo arquivo:"},
    {"ConfirmFileOverwrite", "Confirmar substituição de arquivo"},
    {"ExtractingFile", "Extraindo %s (%d)"},
    {"LoadingArchiveContnent", "Carregando o conteúdo do arquivo compactado..."},
    {"UncompressingSolidArchive", "Descompactando o arquivo sólido..."},
    {"CheckingFile", "Verificando %s (%d)"},
    {"CouldNotCompressBlock", "Não foi possível compactar o bloco"},
    {"DeleteFileEventNeeded", "Você deve definir o evento OnDeleteFile para filtrar os arquivos "
                              "que devem ser excluídos."},
    {"CouldNotRenameArchive",
     "Não foi possível renomear o arquivo compactado de \"%s\" para \"%s\""},
    {"InsertNewDisk", "Insira um novo disco para o segmento nº %d na unidade %s"},
    {"SelectNewPlace",
     "Selecione um novo local para armazenar o segmento nº %d do arquivo compactado %s"},
    {"NotEnoughFreeSpaceOn", "Não há espaço livre suficiente na unidade %s"},
    {"UnableToDeleteFiles", "Não é possível excluir arquivos de um arquivo compactado segmentado"},
    {"ConfirmFileDeletion", "A unidade %s contém arquivos. Deseja excluí-los?"},
    {"MaxSegmentSizeTooSmall",
     "O tamanho máximo de um segmento é muito pequeno (propriedade MaxSegmentSize)"},
    {"CantPerformThisOp",
     "Não é possível executar esta operação em um arquivo compactado segmentado"},
    {"AddingFile", "Adicionando %s (%.0n)"},
    {"DeletingFiles", "Excluindo arquivos..."},
    {"DeleteFile", "Excluir o arquivo %s"},
    {"MakingSFXArchive", "Criando um arquivo compactado SFX..."},
    {"CompressingSolidArchive", "Compactando o arquivo sólido"},
    {"CopyingArchive", "Copiando o arquivo compactado..."},
    {"CouldNotCopyArchive", "Não foi possível copiar o arquivo compactado"},
    {"UpdatingFile", "Atualizando %s (%.0n)"},
    {"ReplacingFile", "Substituindo %s (%.0n)"},
    {"CantDeleteInExtStr", "Não é possível excluir arquivos em um fluxo externo"},
    {"FileTooLarge", "%s tem 2 GiB ou mais, mais do que um arquivo compactado no formato 1 "
                     "comporta; um arquivo compactado no formato 2 (--format 2) o comporta"},
    {"ArchiveTooLarge", "O arquivo compactado passaria de 2 GiB, mais do que o formato 1 pode "
                        "endereçar; o formato 2 (--format 2) não tem esse limite"},
    {"SegmentAtFormatLimit",
     "um arquivo no formato 1 comporta no máximo 2 GiB: o arquivo compactado continua neste novo "
     "segmento, e não é possível excluir entradas de um arquivo compactado segmentado; o formato 2 "
     "(--format 2) não tem esse limite"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> PortugueseMessageTexts() {
    return kIndex;
}
