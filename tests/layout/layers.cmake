# The layout, said here once: whose headers the sources of each layer may
# include and whose libraries its targets may link.  check.cmake holds the
# build, and its fixture, to this table; the README's drawing shows it.
#
# The shell is zentrabix/; a tool is every other top folder with a core/;
# below is every other folder of the programs (zx_folders: the host
# interface, the windows' share, mornasm and what the tools stand on).  The
# folders beside the programs (zx_beside_folders: tests, benchmarks, fuzz
# targets) reach anything; any other top folder of sources is a fault.
# Headless are every core/ and models/ folder, every target with a source
# there or named *_core, all those link, and the folders of those targets'
# own sources: they reach headless headers only, and never the toolkit (the
# target zx_wx, the folders it looks in and the libraries it links, and the
# headers of the platform below it: a folder gtk-*, gdk-* or glib-*).
# "self" is a folder's own.
set(zx_layout_shell zentrabix)
set(zx_layout_toolkit zx_wx)
set(zx_layout_platform gtk gdk glib)
set(zx_layers
    # layer   : what it reaches
    "shell    : shell tool below"
    "tool     : self below"
    "below    : below"
    "headless : self below")
