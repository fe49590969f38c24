#include "backup.h"

#include "document/label_file.h"

namespace plimo {

SaveResult writeBackup(const LabelDocument& document) {
    return writeLabelFileAt(document, kBackupFileName);
}

} // namespace plimo
