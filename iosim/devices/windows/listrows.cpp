#include "iosim/devices/windows/listrows.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

#ifdef __WXGTK__
// GTK is loaded with the toolkit and the build has no GTK headers, so the
// few calls needed are looked up at run time.
struct GtkBorder {
    short left, right, top, bottom;
};

struct Gtk {
    using CellNew = void* (*)();
    using Sink = void* (*)(void*);
    using Unref = void (*)(void*);
    using ObjectSet = void (*)(void*, const char*, ...);
    using CellHeight = void (*)(void*, void*, int*, int*);
    using StyleGet = void (*)(void*, const char*, ...);
    using StyleContext = void* (*)(void*);
    using State = int (*)(void*);
    using Border = void (*)(void*, int, GtkBorder*);

    CellNew cellNew = reinterpret_cast<CellNew>(dlsym(RTLD_DEFAULT, "gtk_cell_renderer_text_new"));
    Sink sink = reinterpret_cast<Sink>(dlsym(RTLD_DEFAULT, "g_object_ref_sink"));
    Unref unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    ObjectSet set = reinterpret_cast<ObjectSet>(dlsym(RTLD_DEFAULT, "g_object_set"));
    CellHeight cellHeight = reinterpret_cast<CellHeight>(dlsym(RTLD_DEFAULT, "gtk_cell_renderer_get_preferred_height"));
    StyleGet styleGet = reinterpret_cast<StyleGet>(dlsym(RTLD_DEFAULT, "gtk_widget_style_get"));
    StyleContext context = reinterpret_cast<StyleContext>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    State state = reinterpret_cast<State>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_state"));
    Border border = reinterpret_cast<Border>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_border"));
    Border padding = reinterpret_cast<Border>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_padding"));

    bool ok() const {
        return cellNew && sink && unref && set && cellHeight && styleGet && context && state && border && padding;
    }
};

// A row of the list's tree view: a text cell of the list's font, measured
// on the tree view, plus the gap between rows.  0 when it cannot be told.
int GtkRowHeight(const Gtk& gtk, void* treeView) {
    void* cell = gtk.sink(gtk.cellNew());
    gtk.set(cell, "text", "Xg", nullptr);
    int minimum = 0, natural = 0;
    gtk.cellHeight(cell, treeView, &minimum, &natural);
    gtk.unref(cell);
    int separator = 0;
    gtk.styleGet(treeView, "vertical-separator", &separator, nullptr);
    return natural > 0 ? natural + separator : 0;
}

// Border and padding of the frame the list sits in, top and bottom.
int GtkFrameHeight(const Gtk& gtk, void* frame) {
    void* ctx = gtk.context(frame);
    if (!ctx) return 0;
    GtkBorder b{}, p{};
    gtk.border(ctx, gtk.state(ctx), &b);
    gtk.padding(ctx, gtk.state(ctx), &p);
    return b.top + b.bottom + p.top + p.bottom;
}
#endif

}  // namespace

int ListHeightForRows(wxListBox* list, int rows) {
#ifdef __WXGTK__
    static const Gtk gtk;
    if (gtk.ok() && list->m_treeview && list->GetHandle()) {
        const int row = GtkRowHeight(gtk, list->m_treeview);
        if (row > 0) return rows * row + GtkFrameHeight(gtk, list->GetHandle());
    }
#endif
    return rows * (list->GetCharHeight() + 4) + 4;
}
