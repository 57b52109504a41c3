#pragma once
// The stored preferences: a persistent key-value store of 32-bit integers,
// 32-bit floats and strings. Reading never fails: an absent key (or a key that
// holds another kind) gives the default the reader passes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace yolka {

class PrefStore {
 public:
  using Stored = std::variant<int32_t, float, std::string>;

  virtual ~PrefStore() = default;

  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool hasKey(std::string_view key) const;
  const Stored* find(std::string_view key) const;

  void setInt(std::string_view key, int32_t value) { write(key, value); }
  void setFloat(std::string_view key, float value) { write(key, value); }
  void setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }
  void deleteKey(std::string_view key);
  void deleteAll();
  // Makes every write so far durable (writes are committed one by one already).
  virtual void flush() {}

  const std::map<std::string, Stored, std::less<>>& all() const { return values_; }

  // Whether this run's writes reach storage, and if not, why: the window tells the player.
  enum class Keeping { Kept, OtherGameOwnsIt, CannotWrite, CannotRead };
  Keeping keeping() const { return keeping_; }

 protected:
  void setKeeping(Keeping k) { keeping_ = k; }
  // Back-ends persist each change; the in-memory map is the source of reads.
  virtual void persist(const std::string& key, const Stored& value) {}
  virtual void persistDelete(const std::string& key) {}
  virtual void persistDeleteAll() {}
  void load(std::string key, Stored value) { values_[std::move(key)] = std::move(value); }
  void forgetAll() { values_.clear(); }

 private:
  void write(std::string_view key, Stored value);

  std::map<std::string, Stored, std::less<>> values_;
  Keeping keeping_ = Keeping::Kept;
};

// Keeps everything in memory: tests, and ":memory:" runs.
class MemoryPrefStore final : public PrefStore {};

// The store the game uses. Until one is installed, a process-wide memory store serves.
class Prefs {
 public:
  static PrefStore& store();
  // Installs a store (not owned); null goes back to the memory store.
  static void use(PrefStore* store);

  static int32_t getInt(std::string_view key, int32_t fallback = 0) { return store().getInt(key, fallback); }
  static float getFloat(std::string_view key, float fallback = 0.0f) {
    return store().getFloat(key, fallback);
  }
  static std::string getString(std::string_view key, std::string_view fallback = {}) {
    return store().getString(key, fallback);
  }
  static bool hasKey(std::string_view key) { return store().hasKey(key); }
  static void setInt(std::string_view key, int32_t v) { store().setInt(key, v); }
  static void setFloat(std::string_view key, float v) { store().setFloat(key, v); }
  static void setString(std::string_view key, std::string_view v) { store().setString(key, v); }
  static void deleteAll() { store().deleteAll(); }
  static void save() { store().flush(); }
};

}  // namespace yolka
