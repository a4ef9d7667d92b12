// The question about the old backup copy of a page just opened: the rule is
// core/backupplace.h's (BeforeOpenQuestion, AfterOpenQuestion); this asks
// it and shows the answer.
#pragma once

class Edit;

// Called once right after the page has loaded its file: where the student's
// own old copy holds other text than the file (one that cannot be read
// counts as empty, as its page shows it), asks whether the page should show
// that text instead, naming the kept copy or saying the old one is left as
// it is; then writes the page's first backup copy.
void BackUpOpenedPage(Edit& edit);
