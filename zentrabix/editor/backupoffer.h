// The first backup copy of a page just opened.  The copy that stands beside
// the source when it is opened may hold text that is in no other place (a
// save that failed at the last quit leaves the page's text there, and says
// so), so it is never written over without the user's say.
//
// BackUpOpenedPage(edit), called once right after the page has loaded its
// file: when the old copy is a regular file whose bytes differ from the
// file's (a file that cannot be read counts as empty, as its page shows it),
// the user is asked whether the page should show its text instead.  Before
// the question it is kept aside under a numbered name (see
// hwqlib/file/backupfile.h; the same bytes kept there before are kept
// already), unless the folder keeps the name from the student (another
// user's copy in a shared sticky folder): then nothing is kept, and the
// question says the copy is left as it is.
//  - Yes: the page shows the copy's text as unsaved changes; the file is
//    untouched until it is saved.  The student's own copy stays, now as the
//    page's own, and what was kept aside for it goes; another user's copy,
//    or one the page may not replace, stays its writer's, what was kept
//    aside for it goes, and the page writes its own copy beside it.
//  - Anything else (No, Escape, the close box): the page keeps the file's
//    text and writes its backup copy; the old one stays under the kept name,
//    which the question names.  Where it was not kept aside, the page leaves
//    it alone: its copy goes to a name of its own beside it
//    (core/backupowner.h), and its close does not remove the old one.  A
//    copy kept aside only to make room at the name goes again where the
//    page could not write there after all.
// Any other old copy (none, the file's own bytes, a link) is just replaced
// by the page's backup copy.  A file that another page holds at the name is
// that page's: nothing is asked, and the page's copy goes beside it.
#pragma once

class Edit;

void BackUpOpenedPage(Edit& edit);
