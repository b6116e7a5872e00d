#pragma once

namespace fulvane::store {

// The club's data model as first shipped. server/README.md describes it.
// Money is kept in whole pesos (INTEGER): the app shows and charges whole units.
// Dates are ISO texts: 'YYYY-MM-DD' and 'YYYY-MM-DD HH:MM:SS' (club local time).
inline constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE roles (
    cod_rol  INTEGER PRIMARY KEY,
    nom_rol  TEXT NOT NULL
);

CREATE TABLE positions (
    cod_pos  INTEGER PRIMARY KEY,
    nom_pos  TEXT NOT NULL UNIQUE
);

CREATE TABLE clubs (
    cod_equ      INTEGER PRIMARY KEY,
    nom_equ      TEXT NOT NULL,
    fot_equ      TEXT NOT NULL DEFAULT 'default.png',
    nit_equ      INTEGER NOT NULL DEFAULT 0,
    rep_equ      TEXT NOT NULL DEFAULT '',
    lug_equ      TEXT NOT NULL DEFAULT '',
    ano_cre_equ  TEXT NOT NULL DEFAULT '',
    vid_equ      TEXT NOT NULL DEFAULT '',
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE users (
    cod_usu       INTEGER PRIMARY KEY,
    doc_usu       INTEGER NOT NULL UNIQUE,
    nom_usu       TEXT NOT NULL,
    ema_usu       TEXT COLLATE NOCASE UNIQUE,
    pass_hash     TEXT,
    cod_rol       INTEGER NOT NULL REFERENCES roles (cod_rol),
    cod_equ       INTEGER REFERENCES clubs (cod_equ),
    fec_nac_usu   TEXT NOT NULL DEFAULT '',
    tel_usu       TEXT NOT NULL DEFAULT '',
    fot_usu       TEXT NOT NULL DEFAULT '',
    cod_pos       INTEGER REFERENCES positions (cod_pos),
    dorsal        INTEGER,
    goles         INTEGER NOT NULL DEFAULT 0,
    onesignal_id  TEXT,
    -- 'pendiente': signed up on the public page, waiting for staff approval;
    -- 'inactivo': deactivated or deleted; only 'activo' users may log in.
    estado        TEXT NOT NULL DEFAULT 'activo'
                  CHECK (estado IN ('activo', 'pendiente', 'inactivo')),
    created_at    TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX users_club_role ON users (cod_equ, cod_rol);

CREATE TABLE guardians (
    cod_acudiente  INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    cod_jugador    INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_acudiente, cod_jugador)
);
CREATE INDEX guardians_player ON guardians (cod_jugador);

CREATE TABLE account_deletion_requests (
    id          INTEGER PRIMARY KEY,
    cod_usu     INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    motivo      TEXT NOT NULL DEFAULT '',
    created_at  TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE categories (
    cod_cat    INTEGER PRIMARY KEY,
    cod_equ    INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nom_cat    TEXT NOT NULL,
    ano_cat    INTEGER,
    color_cat  TEXT NOT NULL DEFAULT '10B981'
               CHECK (length(color_cat) = 6 AND color_cat NOT GLOB '*[^0-9A-Fa-f]*')
);
CREATE INDEX categories_club ON categories (cod_equ);

CREATE TABLE category_coaches (
    cod_cat  INTEGER NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu  INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_cat, cod_usu)
);
CREATE INDEX category_coaches_user ON category_coaches (cod_usu);

CREATE TABLE category_players (
    cod_cat  INTEGER NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu  INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_cat, cod_usu)
);
CREATE INDEX category_players_user ON category_players (cod_usu);

CREATE TABLE competitions (
    cod_com  INTEGER PRIMARY KEY,
    cod_equ  INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat  INTEGER REFERENCES categories (cod_cat) ON DELETE SET NULL,
    nom_com  TEXT NOT NULL,
    org_com  TEXT NOT NULL DEFAULT '',
    inf_com  TEXT NOT NULL DEFAULT '',
    fot_com  TEXT NOT NULL DEFAULT ''
);
CREATE INDEX competitions_club ON competitions (cod_equ);

CREATE TABLE pitches (
    id_cancha  INTEGER PRIMARY KEY,
    cod_equ    INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nombre     TEXT NOT NULL,
    ubicacion  TEXT NOT NULL DEFAULT '',
    estado     TEXT NOT NULL DEFAULT 'Disponible',
    color_hex  TEXT NOT NULL DEFAULT '10B981'
);
CREATE INDEX pitches_club ON pitches (cod_equ);

CREATE TABLE pitch_slots (
    id_cancha  INTEGER NOT NULL REFERENCES pitches (id_cancha) ON DELETE CASCADE,
    horario    TEXT NOT NULL,
    PRIMARY KEY (id_cancha, horario)
);

CREATE TABLE materials (
    id_material   INTEGER PRIMARY KEY,
    cod_equ       INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nombre        TEXT NOT NULL,
    icono         TEXT NOT NULL DEFAULT 'inventory_2_rounded',
    stock_actual  INTEGER NOT NULL DEFAULT 0 CHECK (stock_actual >= 0),
    stock_total   INTEGER NOT NULL DEFAULT 0 CHECK (stock_total >= stock_actual),
    color_hex     TEXT NOT NULL DEFAULT 'F59E0B'
);
CREATE INDEX materials_club ON materials (cod_equ);

-- Matches, trainings and other club activities ("partidos" in the app's words).
CREATE TABLE events (
    cod_par           INTEGER PRIMARY KEY,
    cod_equ           INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat           INTEGER REFERENCES categories (cod_cat) ON DELETE SET NULL,
    cod_com           INTEGER REFERENCES competitions (cod_com) ON DELETE SET NULL,
    id_cancha         INTEGER REFERENCES pitches (id_cancha) ON DELETE SET NULL,
    tipo_evento       TEXT NOT NULL CHECK (tipo_evento IN ('PARTIDO', 'ENTRENAMIENTO', 'OTROS')),
    nom_rival_ext     TEXT,
    lugar             TEXT NOT NULL DEFAULT '',
    fec_par           TEXT NOT NULL,
    notas             TEXT,
    estado            TEXT NOT NULL DEFAULT 'PROGRAMADO'
                      CHECK (estado IN ('PROGRAMADO', 'EN_VIVO', 'FINALIZADO')),
    marcador_local    INTEGER NOT NULL DEFAULT 0,
    marcador_vis      INTEGER NOT NULL DEFAULT 0,
    hora_inicio_real  TEXT,
    hora_fin_real     TEXT,
    cod_usu_cronista  INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_by        INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at        TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX events_club_date ON events (cod_equ, fec_par);
CREATE INDEX events_club_state ON events (cod_equ, estado);

CREATE TABLE match_events (
    id_evento    INTEGER PRIMARY KEY,
    cod_par      INTEGER NOT NULL REFERENCES events (cod_par) ON DELETE CASCADE,
    tipo         TEXT NOT NULL,
    minuto       INTEGER NOT NULL DEFAULT 0 CHECK (minuto >= 0),
    cod_usu      INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    descripcion  TEXT NOT NULL DEFAULT '',
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX match_events_match ON match_events (cod_par, id_evento);

CREATE TABLE call_ups (
    cod_par     INTEGER NOT NULL REFERENCES events (cod_par) ON DELETE CASCADE,
    cod_usu     INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    presente    INTEGER NOT NULL DEFAULT 0 CHECK (presente IN (0, 1)),
    created_at  TEXT NOT NULL DEFAULT (datetime('now')),
    PRIMARY KEY (cod_par, cod_usu)
);
CREATE INDEX call_ups_user ON call_ups (cod_usu);

-- One row per player and training day (or event): 1 present, 2 absent, 3 excused.
CREATE TABLE attendance (
    id           INTEGER PRIMARY KEY,
    cod_equ      INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat      INTEGER NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu      INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    cod_par      INTEGER REFERENCES events (cod_par) ON DELETE SET NULL,
    fecha        TEXT NOT NULL,
    cod_est_asi  INTEGER NOT NULL CHECK (cod_est_asi IN (1, 2, 3)),
    info         TEXT NOT NULL DEFAULT '',
    recorded_by  INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    UNIQUE (cod_cat, cod_usu, fecha)
);
CREATE INDEX attendance_category_date ON attendance (cod_cat, fecha);
CREATE INDEX attendance_user_date ON attendance (cod_usu, fecha);

CREATE TABLE family_notices (
    id          INTEGER PRIMARY KEY,
    cod_equ     INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat     INTEGER REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_par     INTEGER REFERENCES events (cod_par) ON DELETE CASCADE,
    titulo      TEXT NOT NULL,
    mensaje     TEXT NOT NULL DEFAULT '',
    tipo        TEXT NOT NULL DEFAULT 'general',
    created_by  INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at  TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX family_notices_club ON family_notices (cod_equ, created_at);

CREATE TABLE announcements (
    id           INTEGER PRIMARY KEY,
    cod_equ      INTEGER REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    titulo       TEXT NOT NULL,
    mensaje      TEXT NOT NULL,
    tipo_alerta  TEXT NOT NULL DEFAULT 'warning' CHECK (tipo_alerta IN ('info', 'warning', 'error')),
    expires_at   TEXT,
    created_by   INTEGER REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE announcement_roles (
    announcement_id  INTEGER NOT NULL REFERENCES announcements (id) ON DELETE CASCADE,
    cod_rol          INTEGER NOT NULL REFERENCES roles (cod_rol),
    PRIMARY KEY (announcement_id, cod_rol)
);

-- What a player's family owes the club ("obligaciones").
CREATE TABLE charges (
    id_obligacion  INTEGER PRIMARY KEY,
    cod_equ        INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_usu        INTEGER NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    concepto       TEXT NOT NULL,
    monto          INTEGER NOT NULL CHECK (monto > 0),
    fecha          TEXT NOT NULL,
    estado         TEXT NOT NULL DEFAULT 'pendiente' CHECK (estado IN ('pendiente', 'pagado')),
    created_at     TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX charges_user ON charges (cod_usu, estado);
CREATE INDEX charges_club ON charges (cod_equ, estado);

CREATE TABLE payments (
    id             INTEGER PRIMARY KEY,
    id_obligacion  INTEGER NOT NULL REFERENCES charges (id_obligacion) ON DELETE CASCADE,
    referencia     TEXT NOT NULL UNIQUE,
    monto          INTEGER NOT NULL CHECK (monto > 0),
    estado         TEXT NOT NULL DEFAULT 'pendiente'
                   CHECK (estado IN ('pendiente', 'aprobado', 'rechazado')),
    created_at     TEXT NOT NULL DEFAULT (datetime('now')),
    settled_at     TEXT
);
CREATE INDEX payments_charge ON payments (id_obligacion);

-- The club's ledger: approved payments become income; expenses are entered by staff.
CREATE TABLE ledger_movements (
    id          INTEGER PRIMARY KEY,
    cod_equ     INTEGER NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    tipo        TEXT NOT NULL CHECK (tipo IN ('ingreso', 'egreso')),
    monto       INTEGER NOT NULL CHECK (monto > 0),
    concepto    TEXT NOT NULL DEFAULT '',
    fecha       TEXT NOT NULL,
    payment_id  INTEGER REFERENCES payments (id) ON DELETE SET NULL
);
CREATE INDEX ledger_movements_club ON ledger_movements (cod_equ, fecha);

-- Secrets are sealed with the server's sealing key; only the public key is in the clear.
CREATE TABLE gateway_credentials (
    cod_equ                  INTEGER PRIMARY KEY REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    public_key               TEXT NOT NULL,
    sealed_private_key       BLOB NOT NULL,
    sealed_integrity_secret  BLOB NOT NULL,
    sealed_events_secret     BLOB,
    updated_at               TEXT NOT NULL DEFAULT (datetime('now'))
);

-- Reference data every installation needs.
INSERT INTO roles (cod_rol, nom_rol) VALUES
    (1, 'Gerente Deportivo'), (2, 'Jugador'), (3, 'Formador'),
    (4, 'Acudiente'), (6, 'Programador'), (7, 'Super Usuario');
INSERT INTO positions (cod_pos, nom_pos) VALUES
    (1, 'Portero'), (2, 'Defensa'), (3, 'Volante'), (4, 'Delantero');
)sql";

// The same model on PostgreSQL: identities for SQLite's row ids, BIGINT for
// its 64-bit INTEGER, BYTEA for BLOB, the creation moments as the same UTC
// texts, and a `nocase` collation.
inline constexpr const char* kSchemaV1Postgresql = R"sql(
-- Case-insensitive, accent-sensitive comparison for names and e-mails, under
-- the name SQLite gives its own, so queries say `COLLATE NOCASE` on both.
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

CREATE TABLE roles (
    cod_rol  BIGINT PRIMARY KEY,
    nom_rol  TEXT NOT NULL
);

CREATE TABLE positions (
    cod_pos  BIGINT PRIMARY KEY,
    nom_pos  TEXT NOT NULL UNIQUE
);

CREATE TABLE clubs (
    cod_equ      BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    nom_equ      TEXT NOT NULL,
    fot_equ      TEXT NOT NULL DEFAULT 'default.png',
    nit_equ      BIGINT NOT NULL DEFAULT 0,
    rep_equ      TEXT NOT NULL DEFAULT '',
    lug_equ      TEXT NOT NULL DEFAULT '',
    ano_cre_equ  TEXT NOT NULL DEFAULT '',
    vid_equ      TEXT NOT NULL DEFAULT '',
    created_at   TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);

CREATE TABLE users (
    cod_usu       BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    doc_usu       BIGINT NOT NULL UNIQUE,
    nom_usu       TEXT NOT NULL,
    ema_usu       TEXT COLLATE nocase UNIQUE,
    pass_hash     TEXT,
    cod_rol       BIGINT NOT NULL REFERENCES roles (cod_rol),
    cod_equ       BIGINT REFERENCES clubs (cod_equ),
    fec_nac_usu   TEXT NOT NULL DEFAULT '',
    tel_usu       TEXT NOT NULL DEFAULT '',
    fot_usu       TEXT NOT NULL DEFAULT '',
    cod_pos       BIGINT REFERENCES positions (cod_pos),
    dorsal        BIGINT,
    goles         BIGINT NOT NULL DEFAULT 0,
    onesignal_id  TEXT,
    -- 'pendiente': signed up on the public page, waiting for staff approval;
    -- 'inactivo': deactivated or deleted; only 'activo' users may log in.
    estado        TEXT NOT NULL DEFAULT 'activo'
                  CHECK (estado IN ('activo', 'pendiente', 'inactivo')),
    created_at    TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);
CREATE INDEX users_club_role ON users (cod_equ, cod_rol);

CREATE TABLE guardians (
    cod_acudiente  BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    cod_jugador    BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_acudiente, cod_jugador)
);
CREATE INDEX guardians_player ON guardians (cod_jugador);

CREATE TABLE account_deletion_requests (
    id          BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_usu     BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    motivo      TEXT NOT NULL DEFAULT '',
    created_at  TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);

CREATE TABLE categories (
    cod_cat    BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ    BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nom_cat    TEXT NOT NULL,
    ano_cat    BIGINT,
    color_cat  TEXT NOT NULL DEFAULT '10B981'
               CHECK (color_cat ~ '^[0-9A-Fa-f]{6}$')
);
CREATE INDEX categories_club ON categories (cod_equ);

CREATE TABLE category_coaches (
    cod_cat  BIGINT NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu  BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_cat, cod_usu)
);
CREATE INDEX category_coaches_user ON category_coaches (cod_usu);

CREATE TABLE category_players (
    cod_cat  BIGINT NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu  BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    PRIMARY KEY (cod_cat, cod_usu)
);
CREATE INDEX category_players_user ON category_players (cod_usu);

CREATE TABLE competitions (
    cod_com  BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ  BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat  BIGINT REFERENCES categories (cod_cat) ON DELETE SET NULL,
    nom_com  TEXT NOT NULL,
    org_com  TEXT NOT NULL DEFAULT '',
    inf_com  TEXT NOT NULL DEFAULT '',
    fot_com  TEXT NOT NULL DEFAULT ''
);
CREATE INDEX competitions_club ON competitions (cod_equ);

CREATE TABLE pitches (
    id_cancha  BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ    BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nombre     TEXT NOT NULL,
    ubicacion  TEXT NOT NULL DEFAULT '',
    estado     TEXT NOT NULL DEFAULT 'Disponible',
    color_hex  TEXT NOT NULL DEFAULT '10B981'
);
CREATE INDEX pitches_club ON pitches (cod_equ);

CREATE TABLE pitch_slots (
    id_cancha  BIGINT NOT NULL REFERENCES pitches (id_cancha) ON DELETE CASCADE,
    horario    TEXT NOT NULL,
    PRIMARY KEY (id_cancha, horario)
);

CREATE TABLE materials (
    id_material   BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ       BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    nombre        TEXT NOT NULL,
    icono         TEXT NOT NULL DEFAULT 'inventory_2_rounded',
    stock_actual  BIGINT NOT NULL DEFAULT 0 CHECK (stock_actual >= 0),
    stock_total   BIGINT NOT NULL DEFAULT 0 CHECK (stock_total >= stock_actual),
    color_hex     TEXT NOT NULL DEFAULT 'F59E0B'
);
CREATE INDEX materials_club ON materials (cod_equ);

-- Matches, trainings and other club activities ("partidos" in the app's words).
CREATE TABLE events (
    cod_par           BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ           BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat           BIGINT REFERENCES categories (cod_cat) ON DELETE SET NULL,
    cod_com           BIGINT REFERENCES competitions (cod_com) ON DELETE SET NULL,
    id_cancha         BIGINT REFERENCES pitches (id_cancha) ON DELETE SET NULL,
    tipo_evento       TEXT NOT NULL CHECK (tipo_evento IN ('PARTIDO', 'ENTRENAMIENTO', 'OTROS')),
    nom_rival_ext     TEXT,
    lugar             TEXT NOT NULL DEFAULT '',
    fec_par           TEXT NOT NULL,
    notas             TEXT,
    estado            TEXT NOT NULL DEFAULT 'PROGRAMADO'
                      CHECK (estado IN ('PROGRAMADO', 'EN_VIVO', 'FINALIZADO')),
    marcador_local    BIGINT NOT NULL DEFAULT 0,
    marcador_vis      BIGINT NOT NULL DEFAULT 0,
    hora_inicio_real  TEXT,
    hora_fin_real     TEXT,
    cod_usu_cronista  BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_by        BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at        TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);
CREATE INDEX events_club_date ON events (cod_equ, fec_par);
CREATE INDEX events_club_state ON events (cod_equ, estado);

CREATE TABLE match_events (
    id_evento    BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_par      BIGINT NOT NULL REFERENCES events (cod_par) ON DELETE CASCADE,
    tipo         TEXT NOT NULL,
    minuto       BIGINT NOT NULL DEFAULT 0 CHECK (minuto >= 0),
    cod_usu      BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    descripcion  TEXT NOT NULL DEFAULT '',
    created_at   TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);
CREATE INDEX match_events_match ON match_events (cod_par, id_evento);

CREATE TABLE call_ups (
    cod_par     BIGINT NOT NULL REFERENCES events (cod_par) ON DELETE CASCADE,
    cod_usu     BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    presente    BIGINT NOT NULL DEFAULT 0 CHECK (presente IN (0, 1)),
    created_at  TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')),
    PRIMARY KEY (cod_par, cod_usu)
);
CREATE INDEX call_ups_user ON call_ups (cod_usu);

-- One row per player and training day (or event): 1 present, 2 absent, 3 excused.
CREATE TABLE attendance (
    id           BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ      BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat      BIGINT NOT NULL REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_usu      BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    cod_par      BIGINT REFERENCES events (cod_par) ON DELETE SET NULL,
    fecha        TEXT NOT NULL,
    cod_est_asi  BIGINT NOT NULL CHECK (cod_est_asi IN (1, 2, 3)),
    info         TEXT NOT NULL DEFAULT '',
    recorded_by  BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    UNIQUE (cod_cat, cod_usu, fecha)
);
CREATE INDEX attendance_category_date ON attendance (cod_cat, fecha);
CREATE INDEX attendance_user_date ON attendance (cod_usu, fecha);

CREATE TABLE family_notices (
    id          BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ     BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_cat     BIGINT REFERENCES categories (cod_cat) ON DELETE CASCADE,
    cod_par     BIGINT REFERENCES events (cod_par) ON DELETE CASCADE,
    titulo      TEXT NOT NULL,
    mensaje     TEXT NOT NULL DEFAULT '',
    tipo        TEXT NOT NULL DEFAULT 'general',
    created_by  BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at  TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);
CREATE INDEX family_notices_club ON family_notices (cod_equ, created_at);

CREATE TABLE announcements (
    id           BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ      BIGINT REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    titulo       TEXT NOT NULL,
    mensaje      TEXT NOT NULL,
    tipo_alerta  TEXT NOT NULL DEFAULT 'warning' CHECK (tipo_alerta IN ('info', 'warning', 'error')),
    expires_at   TEXT,
    created_by   BIGINT REFERENCES users (cod_usu) ON DELETE SET NULL,
    created_at   TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);

CREATE TABLE announcement_roles (
    announcement_id  BIGINT NOT NULL REFERENCES announcements (id) ON DELETE CASCADE,
    cod_rol          BIGINT NOT NULL REFERENCES roles (cod_rol),
    PRIMARY KEY (announcement_id, cod_rol)
);

-- What a player's family owes the club ("obligaciones").
CREATE TABLE charges (
    id_obligacion  BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ        BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    cod_usu        BIGINT NOT NULL REFERENCES users (cod_usu) ON DELETE CASCADE,
    concepto       TEXT NOT NULL,
    monto          BIGINT NOT NULL CHECK (monto > 0),
    fecha          TEXT NOT NULL,
    estado         TEXT NOT NULL DEFAULT 'pendiente' CHECK (estado IN ('pendiente', 'pagado')),
    created_at     TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);
CREATE INDEX charges_user ON charges (cod_usu, estado);
CREATE INDEX charges_club ON charges (cod_equ, estado);

CREATE TABLE payments (
    id             BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_obligacion  BIGINT NOT NULL REFERENCES charges (id_obligacion) ON DELETE CASCADE,
    referencia     TEXT NOT NULL UNIQUE,
    monto          BIGINT NOT NULL CHECK (monto > 0),
    estado         TEXT NOT NULL DEFAULT 'pendiente'
                   CHECK (estado IN ('pendiente', 'aprobado', 'rechazado')),
    created_at     TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')),
    settled_at     TEXT
);
CREATE INDEX payments_charge ON payments (id_obligacion);

-- The club's ledger: approved payments become income; expenses are entered by staff.
CREATE TABLE ledger_movements (
    id          BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    cod_equ     BIGINT NOT NULL REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    tipo        TEXT NOT NULL CHECK (tipo IN ('ingreso', 'egreso')),
    monto       BIGINT NOT NULL CHECK (monto > 0),
    concepto    TEXT NOT NULL DEFAULT '',
    fecha       TEXT NOT NULL,
    payment_id  BIGINT REFERENCES payments (id) ON DELETE SET NULL
);
CREATE INDEX ledger_movements_club ON ledger_movements (cod_equ, fecha);

-- Secrets are sealed with the server's sealing key; only the public key is in the clear.
CREATE TABLE gateway_credentials (
    cod_equ                  BIGINT PRIMARY KEY REFERENCES clubs (cod_equ) ON DELETE CASCADE,
    public_key               TEXT NOT NULL,
    sealed_private_key       BYTEA NOT NULL,
    sealed_integrity_secret  BYTEA NOT NULL,
    sealed_events_secret     BYTEA,
    updated_at               TEXT NOT NULL DEFAULT (to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'))
);

-- Reference data every installation needs.
INSERT INTO roles (cod_rol, nom_rol) VALUES
    (1, 'Gerente Deportivo'), (2, 'Jugador'), (3, 'Formador'),
    (4, 'Acudiente'), (6, 'Programador'), (7, 'Super Usuario');
INSERT INTO positions (cod_pos, nom_pos) VALUES
    (1, 'Portero'), (2, 'Defensa'), (3, 'Volante'), (4, 'Delantero');
)sql";

} // namespace fulvane::store
