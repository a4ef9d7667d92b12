// The first backup copy of a page just opened.  The copy that stands beside
// the source when it is opened may hold text that is in no other place (a
// save that failed at the last quit leaves the page's text there, and says
// so), so it is never written over without the user's say.
//
// BackUpOpenedPage(edit), called once right after the page has loaded its
// file: when the old copy is a regular file whose bytes differ from the
// file's (a file that cannot be read counts as empty, as its page shows it),
// it is first kept aside under a numbered name of its own (see
// hwqlib/file/backupfile.h) and the user is asked whether the page should show
// its text instead.
//  - Yes: the page shows the copy's text as unsaved changes; the file is
//    untouched until it is saved, the copy stays, now as the page's own,
//    and the kept one goes.
//  - Anything else (No, Escape, the close box): the page keeps the file's
//    text and writes its backup copy; the old one stays under the kept name,
//    which the question names.  Where it could not be kept aside, the page
//    leaves it alone: it is not the page's own copy (core/backupowner.h),
//    so nothing is written over it until it can be kept aside, and the
//    page's close does not remove it.
// Any other old copy (none, the file's own bytes, a link) is just replaced
// by the page's backup copy.  A file that another page holds at the name is
// that page's: nothing is asked or written.
#pragma once

class Edit;

void BackUpOpenedPage(Edit& edit);
